// The rotation editor: who starts at each spot, the order of the bench and everybody's minutes,
// edited on a working copy of the card in force, with the unit figures the game works out for
// the working card and the chosen player's panel beside the board.
import { useEffect, useState, type ReactNode } from 'react';

import { commandClient, type Card, type CardUnits, type RotationView } from '../../api/index.ts';
import {
  Button,
  buttonClass,
  EmptyState,
  ErrorLine,
  Icon,
  Loaded,
  PageHeader,
  Select,
  Skeleton,
  useNewestRequest,
  useToast,
  useViewData,
  useWorkingCopy,
} from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { RotationBoard } from './RotationBoard.tsx';
import { RotationMinutes, UnitTiles } from './RotationMinutes.tsx';
import { RotationPanel } from './RotationPanel.tsx';
import {
  cardTotal,
  cardValid,
  fitCard,
  GAME_MINUTES,
  sameCard,
  setMinutes,
  slotInfos,
  spotOf,
  swapSlots,
  takeCard,
} from './rotation-model.ts';

// The units are asked for once the minutes have settled this long.
export const UNITS_DELAY_MS = 180;

type MenuItem = 'fit' | 'cpu' | 'discard' | 'staff';

export function RotationPage({ eyebrow, actions, version, roster, onDirty }: ViewProps) {
  const loaded = useViewData(commandClient.rotation, [version]);
  const [units, setUnits] = useState<CardUnits | null>(null);
  const [unitsError, setUnitsError] = useState<unknown>(undefined);
  const [selectedId, setSelectedId] = useState<number | null>(null);
  const [armedId, setArmedId] = useState<number | null>(null);
  const [bySpot, setBySpot] = useState(true);
  const toast = useToast();
  // The units of the working card, asked once the minutes have settled: a newer change cancels
  // the pending request, and an answer for an older card is dropped.
  const unitsRequest = useNewestRequest(UNITS_DELAY_MS);
  const copy = useWorkingCopy(loaded.data, {
    copyOf: (view: RotationView) => takeCard(view.card, view.players),
    same: sameCard,
    onTake: (view) => {
      unitsRequest.cancel();
      setUnits(view.units);
      setUnitsError(undefined);
    },
    onDirty,
  });
  const { view: shown, saved: inForce, work, dirty, action } = copy;

  const edit = (next: Card) => {
    copy.edit(next);
    if (!cardValid(next)) {
      unitsRequest.cancel();
      setUnits(null);
      return;
    }
    unitsRequest.run(
      () => commandClient.rotationUnits(next),
      (u) => {
        setUnits(u);
        setUnitsError(undefined);
      },
      setUnitsError,
    );
  };

  const armedSlot = work && armedId !== null ? work.order.indexOf(armedId) : -1;
  useEffect(() => {
    if (armedId === null) return;
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape' && !document.querySelector('.modal')) setArmedId(null);
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [armedId]);

  const saveRotation = async () => {
    if (!work) return;
    if (await copy.commit(() => commandClient.saveRotation(work))) toast({ title: 'Rotation saved' });
  };
  const resetRotation = async () => {
    if (await copy.commit(() => commandClient.resetRotation())) toast({ title: 'Staff controls the rotation' });
  };

  const header = (menu: ReactNode, saveable: boolean) => (
    <PageHeader eyebrow={eyebrow} title="Rotation">
      {menu}
      <Button variant="primary" disabled={!saveable} busy={action.busy} onClick={() => void saveRotation()}>
        Save Rotation
      </Button>
      {actions}
    </PageHeader>
  );

  if (!shown || !work || !inForce) {
    return (
      <>
        {header(null, false)}
        <Loaded state={loaded}>{() => <Skeleton />}</Loaded>
      </>
    );
  }

  const byId = new Map(shown.players.map((p) => [p.player_id, p]));
  const total = cardTotal(work);
  const valid = cardValid(work);
  const slots = slotInfos(work);

  const menuItems: { value: MenuItem; label: string }[] = [
    ...(total !== GAME_MINUTES && total !== 0 ? [{ value: 'fit' as const, label: 'Fit to 200' }] : []),
    { value: 'cpu', label: 'CPU Build' },
    ...(dirty ? [{ value: 'discard' as const, label: 'Discard Changes' }] : []),
    ...(shown.custom ? [{ value: 'staff' as const, label: 'Use Staff Rotation' }] : []),
  ];
  const pick = (item: MenuItem) => {
    if (item === 'fit') edit(fitCard(work));
    else if (item === 'cpu') edit(takeCard(shown.auto, shown.players));
    else if (item === 'discard') edit(inForce);
    else void resetRotation();
  };
  const menu = (
    <Select<MenuItem>
      value={null}
      options={menuItems}
      onChange={pick}
      label="Rotation options"
      search={false}
      disabled={action.busy}
      trigger={{
        className: buttonClass('default'),
        content: (
          <>
            Options <Icon name="down" size={14} />
          </>
        ),
      }}
    />
  );

  const selectedSlot = Math.max(0, selectedId === null ? 0 : work.order.indexOf(selectedId));
  const selected = byId.get(work.order[selectedSlot] ?? -1) ?? null;

  // A press on a row: with a swap armed it brings that player into the armed slot, else it
  // chooses him for the panel.
  const press = (slot: number) => {
    const id = work.order[slot]!;
    if (armedSlot < 0) {
      setSelectedId(id);
      return;
    }
    if (slot !== armedSlot) {
      edit(swapSlots(work, armedSlot, slot));
      setSelectedId(id);
    }
    setArmedId(null);
  };
  const toggleSwap = (slot: number) => {
    const id = work.order[slot]!;
    setArmedId(armedId === id ? null : id);
  };
  const changeMinutes = (slot: number, minutes: number) => edit(setMinutes(work, slot, minutes));
  const armedPlayer = armedSlot >= 0 ? byId.get(armedId!) : undefined;
  const armedSpot = armedSlot >= 0 ? spotOf(armedSlot, armedPlayer?.listed ?? 'PG') : null;

  return (
    <div className="rotation">
      {header(menu, valid && dirty && !action.busy)}
      <ErrorLine error={loaded.error ?? action.error ?? unitsError} />
      {shown.players.length === 0 ? (
        <EmptyState title="No players" />
      ) : (
        <>
          <UnitTiles units={valid ? units : null} valid={valid} />
          <RotationMinutes card={work} byId={byId} selectedId={selected?.player_id ?? null} bySpot={bySpot} onBySpot={setBySpot} onFit={() => edit(fitCard(work))} onPress={press} />
          <div className="view-split rotation-layout">
            <RotationBoard
              card={work}
              slots={slots}
              byId={byId}
              weights={shown.weights}
              selectedId={selected?.player_id ?? null}
              armedSlot={armedSlot}
              armedSpot={armedSpot}
              bySpot={bySpot}
              busy={action.busy}
              onPress={press}
              onToggleSwap={toggleSwap}
              onMinutes={changeMinutes}
            />
            {selected && (
              <RotationPanel
                player={selected}
                slot={selectedSlot}
                slots={slots}
                card={work}
                byId={byId}
                roster={roster}
                weights={shown.weights}
                saved={dirty ? (inForce.minutes[inForce.order.indexOf(selected.player_id)] ?? 0) : undefined}
                busy={action.busy}
                onMinutes={(m) => changeMinutes(selectedSlot, m)}
                onSwapWith={(slot) => {
                  edit(swapSlots(work, selectedSlot, slot));
                  setArmedId(null);
                  setSelectedId(work.order[slot]!);
                }}
              />
            )}
          </div>
        </>
      )}
    </div>
  );
}
