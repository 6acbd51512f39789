// The map of where players come from: the states, the campus, a circle per hometown sized by its
// players; it zooms with the wheel, a double click and its buttons, pans by dragging, shows a tip
// for the town pointed at and pins a town of several players to list them all.
import { useEffect, useMemo, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';

import type { HometownMap as HometownData, HometownPlayer } from '../../api/index.ts';
import { Button, Icon, useWidth } from '../../kit/index.ts';
import { landPaths, projectTown } from './hometown-land.ts';
import {
  clampView,
  focusView,
  groupTowns,
  hitTown,
  MAX_SCALE,
  milesText,
  MIN_SCALE,
  onScreen,
  tipPlace,
  VIEW_H,
  VIEW_W,
  WHOLE_MAP,
  wheelFactor,
  yearsText,
  zoomAbout,
  type MapView,
  type Point,
  type Town,
} from './hometown-model.ts';

export interface HometownMapProps {
  data: HometownData;
  players: readonly HometownPlayer[];
  selectedId: number | null;
  onSelect: (id: number) => void;
  school: string;
  showYears?: boolean;
  focus: string | null;
}

const CENTRE: Point = [VIEW_W / 2, VIEW_H / 2];
const TIP_PLAYERS = 8;

interface Drag {
  x: number;
  y: number;
  view: MapView;
  moved: boolean;
}

export function HometownMap({ data, players, selectedId, onSelect, school, showYears = false, focus }: HometownMapProps) {
  const land = landPaths();
  const towns = useMemo(() => groupTowns(players, projectTown), [players]);
  const campus = projectTown(data.campus.lon, data.campus.lat);
  const [view, setView] = useState<MapView>(WHOLE_MAP);
  const [hoverKey, setHoverKey] = useState<string | null>(null);
  const [pinnedKey, setPinnedKey] = useState<string | null>(null);
  const [panning, setPanning] = useState(false);
  const svg = useRef<SVGSVGElement>(null);
  const [box, drawnWidth] = useWidth(VIEW_W);
  // Circles and the campus keep their size on screen whatever the map's width and zoom.
  const unitsPerPixel = VIEW_W / (drawnWidth || VIEW_W);
  const drag = useRef<Drag | null>(null);
  const viewRef = useRef(view);
  viewRef.current = view;

  // A change of focus fits the state's towns, or returns to the whole map once a focus is cleared.
  const shownFocus = useRef<string | null>(null);
  useEffect(() => {
    if (shownFocus.current === focus) return;
    const had = shownFocus.current !== null;
    shownFocus.current = focus;
    setPinnedKey(null);
    if (focus !== null) setView(focusView(towns.filter((t) => t.state === focus)));
    else if (had) setView(WHOLE_MAP);
  }, [focus, towns]);

  useEffect(() => {
    if (pinnedKey === null) return;
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== 'Escape' || e.defaultPrevented) return;
      e.preventDefault();
      setPinnedKey(null);
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [pinnedKey]);

  // The page must not scroll under the wheel, so the listener cannot be passive.
  useEffect(() => {
    const el = svg.current;
    if (!el) return;
    const onWheel = (e: WheelEvent) => {
      e.preventDefault();
      const p = toUnits(el, e.clientX, e.clientY);
      setView((v) => zoomAbout(v, wheelFactor(e.deltaY), p));
    };
    el.addEventListener('wheel', onWheel, { passive: false });
    return () => el.removeEventListener('wheel', onWheel);
  }, []);

  const hitAt = (e: { clientX: number; clientY: number }): Town | null => {
    const el = svg.current;
    if (!el) return null;
    const rect = el.getBoundingClientRect();
    return hitTown(towns, viewRef.current, toUnits(el, e.clientX, e.clientY), VIEW_W / (rect.width || VIEW_W));
  };

  const onPointerDown = (e: ReactPointerEvent<SVGSVGElement>) => {
    if (e.button !== 0) return;
    drag.current = { x: e.clientX, y: e.clientY, view: viewRef.current, moved: false };
    e.currentTarget.setPointerCapture?.(e.pointerId);
  };
  const onPointerMove = (e: ReactPointerEvent<SVGSVGElement>) => {
    const d = drag.current;
    if (d) {
      const dx = e.clientX - d.x;
      const dy = e.clientY - d.y;
      if (!d.moved && Math.hypot(dx, dy) > 4) {
        d.moved = true;
        setPanning(true);
        setHoverKey(null);
      }
      if (d.moved) {
        const rect = e.currentTarget.getBoundingClientRect();
        const upp = VIEW_W / (rect.width || VIEW_W);
        setView(clampView({ k: d.view.k, x: d.view.x + dx * upp, y: d.view.y + dy * upp }));
        return;
      }
    }
    setHoverKey(hitAt(e)?.key ?? null);
  };
  const onPointerUp = (e: ReactPointerEvent<SVGSVGElement>) => {
    const d = drag.current;
    drag.current = null;
    setPanning(false);
    if (!d || d.moved) return;
    const town = hitAt(e);
    const only = town?.players.length === 1 ? town.players[0] : undefined;
    if (only) {
      setPinnedKey(null);
      onSelect(only.id);
    } else {
      setPinnedKey(town ? town.key : null);
    }
  };

  const selectedKey = selectedId === null ? null : (towns.find((t) => t.players.some((p) => p.id === selectedId))?.key ?? null);
  const pinned = towns.find((t) => t.key === pinnedKey) ?? null;
  const hovered = hoverKey !== pinnedKey ? (towns.find((t) => t.key === hoverKey) ?? null) : null;
  const k = view.k;
  const zoomed = k > MIN_SCALE;

  return (
    <div ref={box} className={`hometown-map${zoomed ? ' zoomed' : ''}${panning ? ' panning' : ''}`}>
      <svg
        ref={svg}
        viewBox={`0 0 ${VIEW_W} ${VIEW_H}`}
        role="img"
        aria-label={`Hometowns of ${players.length} ${school} players`}
        onPointerDown={onPointerDown}
        onPointerMove={onPointerMove}
        onPointerUp={onPointerUp}
        onPointerCancel={() => {
          drag.current = null;
          setPanning(false);
        }}
        onPointerLeave={() => setHoverKey(null)}
        onDoubleClick={(e) => {
          const el = svg.current;
          if (el) setView((v) => zoomAbout(v, 2, toUnits(el, e.clientX, e.clientY)));
        }}
      >
        <g transform={`translate(${view.x} ${view.y}) scale(${k})`}>
          <path className="hm-land" d={land.nation} />
          <path className="hm-borders" d={land.borders} />
          {towns.map((t) => (
            <circle
              key={t.key}
              className={[
                'hm-town',
                t.key === selectedKey || t.key === pinnedKey ? 'on' : '',
                t.key === hoverKey ? 'hover' : '',
                focus !== null && t.state !== focus ? 'hm-dim' : '',
              ]
                .filter(Boolean)
                .join(' ')}
              data-town={`${t.name}, ${t.state}`}
              cx={t.x}
              cy={t.y}
              r={(t.r * unitsPerPixel) / k}
            />
          ))}
          {campus && (
            <path
              className="hm-campus"
              transform={`translate(${campus[0]} ${campus[1]}) scale(${unitsPerPixel / k})`}
              d="M0 0V-16L11 -12L0 -8"
              aria-label={`${data.campus.city}, ${data.campus.state}`}
            />
          )}
        </g>
      </svg>
      <div className="hm-zoom">
        <Button size="sm" aria-label="Zoom in" title="Zoom in" disabled={k >= MAX_SCALE} onClick={() => setView((v) => zoomAbout(v, 2, CENTRE))}>
          <Icon name="plus" size={14} />
        </Button>
        <Button size="sm" aria-label="Zoom out" title="Zoom out" disabled={k <= MIN_SCALE} onClick={() => setView((v) => zoomAbout(v, 0.5, CENTRE))}>
          <Icon name="minus" size={14} />
        </Button>
        {zoomed && (
          <Button size="sm" onClick={() => setView(WHOLE_MAP)}>
            Reset zoom
          </Button>
        )}
      </div>
      {hovered && <TownTip town={hovered} view={view} showYears={showYears} />}
      {pinned && <TownTip town={pinned} view={view} showYears={showYears} pinned onClose={() => setPinnedKey(null)} onSelect={onSelect} />}
    </div>
  );
}

function toUnits(el: SVGSVGElement, clientX: number, clientY: number): Point {
  const rect = el.getBoundingClientRect();
  return [((clientX - rect.left) / (rect.width || 1)) * VIEW_W, ((clientY - rect.top) / (rect.height || 1)) * VIEW_H];
}

function TownTip({
  town,
  view,
  showYears,
  pinned,
  onClose,
  onSelect,
}: {
  town: Town;
  view: MapView;
  showYears: boolean;
  pinned?: boolean;
  onClose?: () => void;
  onSelect?: (id: number) => void;
}) {
  const place = tipPlace(onScreen(town, view));
  if (!place) return null;
  const title = `${town.name}, ${town.state}`;
  const count = town.players.length;
  const head = (
    <div className="hm-tip-head">
      <b>{title}</b>
      <span className="faint num">{`${count > 1 ? `${count} · ` : ''}${milesText(town.miles)}`}</span>
    </div>
  );
  const line = (p: HometownPlayer) => (
    <>
      <span className="hm-pos">{p.position}</span>
      <span>{`${p.first_name} ${p.last_name}`}</span>
      {showYears && <span className="faint num">{yearsText(p)}</span>}
    </>
  );
  const className = `trend-tip hm-tip ${place.side} ${place.vertical}${pinned ? ' pinned' : ''}`;
  const style = { left: `${place.left * 100}%`, top: `${place.top * 100}%` };
  if (pinned) {
    return (
      <div className={className} style={style} role="dialog" aria-label={title}>
        {head}
        <button type="button" className="hm-tip-close" aria-label="Close" title="Close" onClick={onClose}>
          <Icon name="close" size={12} />
        </button>
        <div className="hm-tip-players">
          {town.players.map((p) => (
            <button key={p.id} type="button" className="hm-tip-player" onClick={() => onSelect?.(p.id)}>
              {line(p)}
            </button>
          ))}
        </div>
      </div>
    );
  }
  return (
    <div className={className} style={style}>
      {head}
      <div className="hm-tip-players">
        {town.players.slice(0, TIP_PLAYERS).map((p) => (
          <div key={p.id} className="hm-tip-player">
            {line(p)}
          </div>
        ))}
        {count > TIP_PLAYERS && <div className="faint">+{count - TIP_PLAYERS} more</div>}
      </div>
    </div>
  );
}
