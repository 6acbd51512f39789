// The go-to player, the matchups and double team, and the game plan of the user's side.
import type { ReactNode } from 'react';

import type { GameDayView, Strategy } from '../../api/game_day.ts';
import { Button, Delta, SegmentedControl, Section, Select, type SelectOption } from '../../kit/index.ts';
import { matchupEdge } from './game-day-model.ts';

export interface TacticsProps {
  view: GameDayView;
  locked: boolean;
  onFeature: (player: number | null) => void;
  onMatchup: (defender: number, man: number) => void;
  onResetMatchups: () => void;
  onDouble: (player: number | null) => void;
  onStrategy: (strategy: Strategy) => void;
}

// Player ids are positive; 0 stands for "none" in the lists.
const NONE = 0;

const TEMPO: readonly { value: Strategy['tempo']; label: string }[] = [
  { value: 'grind', label: 'Grind' },
  { value: 'slow', label: 'Slow' },
  { value: 'normal', label: 'Normal' },
  { value: 'fast', label: 'Fast' },
  { value: 'run', label: 'Run' },
];
const FOCUS: readonly { value: Strategy['focus']; label: string }[] = [
  { value: 'inside', label: 'Inside' },
  { value: 'balanced', label: 'Balanced' },
  { value: 'perimeter', label: 'Perimeter' },
];
const DEFENSE: readonly { value: Strategy['defense']; label: string }[] = [
  { value: 'man', label: 'Man' },
  { value: 'zone', label: '2-3' },
  { value: 'trap', label: '1-3-1' },
  { value: 'press', label: 'Press' },
];

export function GameDayTactics({ view, locked, onFeature, onMatchup, onResetMatchups, onDouble, onStrategy }: TacticsProps) {
  const ours = view.state.teams[view.user_side]!;
  const theirs = view.state.teams[1 - view.user_side]!;
  const p = (id: number) => view.players[String(id)];
  const name = (id: number) => p(id)?.name ?? 'Player';
  const last = (id: number) => p(id)?.last ?? 'Player';

  const featureOptions: SelectOption<number>[] = [
    { value: NONE, label: 'No go-to player' },
    ...ours.court.map((c) => ({ value: c.id, label: `Go to ${name(c.id)}`, sub: 'On the floor' })),
    ...ours.bench.filter((b) => !b.out).map((b) => ({ value: b.id, label: `Go to ${name(b.id)}`, sub: 'Bench' })),
  ];
  const manOptions: SelectOption<number>[] = theirs.court.map((c) => ({ value: c.id, label: `${c.slot} ${last(c.id)}`, sub: name(c.id) }));
  const doubleOptions: SelectOption<number>[] = [
    { value: NONE, label: 'No double' },
    ...theirs.court.map((c) => ({ value: c.id, label: `Double ${name(c.id)}`, sub: c.slot })),
  ];
  if (ours.double !== null && !theirs.court.some((c) => c.id === ours.double))
    doubleOptions.push({ value: ours.double, label: `Double ${name(ours.double)}`, sub: 'Bench' });
  const slotOf = new Map(theirs.court.map((c) => [c.id, c.slot]));
  const strategy = ours.strategy;
  const change = <K extends 'tempo' | 'focus' | 'defense'>(key: K, value: Strategy[K]) => {
    if (strategy[key] !== value) onStrategy({ ...strategy, [key]: value });
  };

  return (
    <>
      <Section label="Offense">
        <Select
          label="Go-to player"
          options={featureOptions}
          value={ours.feature ?? NONE}
          disabled={locked}
          onChange={(v) => onFeature(v === NONE ? null : v)}
        />
      </Section>
      <Section
        label="Defense"
        actions={
          ours.matchups.length > 0 ? (
            <Button size="sm" variant="quiet" disabled={locked} onClick={onResetMatchups}>
              Reset
            </Button>
          ) : undefined
        }
      >
        <div className="gd-matchups">
          {ours.court.map((c, i) => {
            const man = ours.guarding[i];
            const dp = p(c.id);
            const mp = man !== undefined ? p(man) : undefined;
            return (
              <div key={c.id} className="gd-matchup">
                <span className="gd-matchup-name">{last(c.id)}</span>
                <Select
                  label={`Man for ${name(c.id)}`}
                  compact
                  options={manOptions}
                  value={man ?? null}
                  disabled={locked}
                  onChange={(v) => {
                    if (v !== man) onMatchup(c.id, v);
                  }}
                />
                {dp && mp && man !== undefined ? <Delta value={matchupEdge(dp, mp, slotOf.get(man) ?? mp.listed)} /> : <span />}
              </div>
            );
          })}
        </div>
        <Select
          label="Double team"
          options={doubleOptions}
          value={ours.double ?? NONE}
          disabled={locked}
          onChange={(v) => onDouble(v === NONE ? null : v)}
        />
      </Section>
      <fieldset className="gd-plan" disabled={locked}>
        <legend className="eyebrow">Game plan</legend>
        <PlanRow label="Tempo">
          <SegmentedControl label="Tempo" size="sm" options={TEMPO} value={strategy.tempo} onChange={(v) => change('tempo', v)} />
        </PlanRow>
        <PlanRow label="Offensive focus">
          <SegmentedControl label="Offensive focus" size="sm" options={FOCUS} value={strategy.focus} onChange={(v) => change('focus', v)} />
        </PlanRow>
        <PlanRow label="Defense">
          <SegmentedControl label="Defense" size="sm" options={DEFENSE} value={strategy.defense} onChange={(v) => change('defense', v)} />
        </PlanRow>
      </fieldset>
    </>
  );
}

function PlanRow({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="gd-plan-row">
      <span className="faint">{label}</span>
      {children}
    </div>
  );
}
