// The first screen: continue the last save, load or delete any save, start a new game, and the
// dialogs for achievements and settings; the user's pennants hang behind it.
import { useEffect, useState } from 'react';

import {
  commandClient,
  type DamagedSave,
  type GameState,
  type Pennant,
  type ReadableSave,
  type SaveSummary,
} from '../../api/index.ts';
import {
  Button,
  ErrorLine,
  formatLongDateTime,
  Icon,
  KeyValues,
  Modal,
  phaseLabel,
  relativeDay,
  Skeleton,
  useViewData,
} from '../../kit/index.ts';
import { ScaleControl } from '../../settings/ScaleControl.tsx';
import { SettingsDialog } from '../../settings/SettingsDialog.tsx';
import { LeagueSetup } from '../setup/LeagueSetup.tsx';
import { AchievementsDialog } from './AchievementsDialog.tsx';
import { CourtArt } from './CourtArt.tsx';
import { CrashNotice } from './CrashNotice.tsx';
import { PennantWall } from './PennantWall.tsx';

export const newestFirst = (saves: readonly SaveSummary[]) => [...saves].sort((a, b) => b.last_played - a.last_played);

const isDamaged = (s: SaveSummary): s is DamagedSave => 'damaged' in s;

// A damaged file has no name to show: its id stands for it.
const saveName = (s: SaveSummary) => (isDamaged(s) ? s.id : s.name);

const seasonLine = (s: ReadableSave) => `${s.year} · ${phaseLabel(s.phase)}`;

export function MainMenu({ onOpen }: { onOpen: (state: GameState) => void }) {
  const [selected, setSelected] = useState<string | null>(null);
  const [opening, setOpening] = useState<string | null>(null);
  const [deleting, setDeleting] = useState(false);
  const [confirmDelete, setConfirmDelete] = useState<SaveSummary | null>(null);
  const [error, setError] = useState<unknown>(null);
  const [dialog, setDialog] = useState<'settings' | 'achievements' | null>(null);
  const [setup, setSetup] = useState(false);
  const [deleted, setDeleted] = useState<readonly string[]>([]);

  // Read afresh whenever the menu shows again after the new game's setup.
  const listed = useViewData(setup ? null : commandClient.listSaves, [setup]);
  // A wall without its command (or with a failing one) hangs empty.
  const wall = useViewData(
    setup ? null : () => commandClient.careerPennants().then((list): Pennant[] => (Array.isArray(list) ? list : []), () => []),
    [setup],
  );
  const saves = listed.data ? newestFirst(listed.data).filter((s) => !deleted.includes(s.id)) : null;
  const listFailed = listed.error !== undefined;
  const pennants = wall.data ?? null;
  // A failed list shows in the menu's one error line, which the next action clears.
  useEffect(() => {
    if (listed.error !== undefined) setError(listed.error);
  }, [listed.error]);

  if (setup) return <LeagueSetup onCreated={onOpen} onBack={() => setSetup(false)} />;

  const sorted = saves ?? [];
  // A damaged file cannot be continued: the newest save the game can open is.
  const newest = sorted.find((s): s is ReadableSave => !isDamaged(s));
  const chosen = sorted.find((s) => s.id === selected) ?? null;
  const locked = opening !== null || deleting;

  const open = (id: string) => {
    setOpening(id);
    setError(null);
    commandClient.openSave(id).then(onOpen, (e: unknown) => {
      setError(e);
      setOpening(null);
    });
  };

  const remove = (save: SaveSummary) => {
    setError(null);
    setDeleting(true);
    commandClient.deleteSave(save.id).then(
      () => {
        setDeleting(false);
        setDeleted((ids) => [...ids, save.id]);
        setSelected((id) => (id === save.id ? null : id));
        setConfirmDelete(null);
        wall.reload();
      },
      (e: unknown) => {
        setDeleting(false);
        setError(e);
      },
    );
  };

  const deleteButton = (save: SaveSummary) => (
    <Button variant="quiet" disabled={locked} onClick={() => setConfirmDelete(save)}>
      <Icon name="trash" /> Delete save
    </Button>
  );

  const quit = () => {
    commandClient.quitApp().catch((e: unknown) => setError(e));
  };

  return (
    <div className="menu">
      <CourtArt />
      {pennants && <PennantWall pennants={pennants} />}
      <div className="menu-panel">
        <div className="wordmark">
          <span className="eyebrow">College Basketball</span>
          <h1 className="title wordmark-title">
            Quilla<span>bend</span>
          </h1>
        </div>
        <CrashNotice />
        {saves === null && !listFailed && <Skeleton rows={3} />}
        {newest && (
          <section className="menu-continue">
            <span className="eyebrow">Continue</span>
            <h2 className="title">{newest.name}</h2>
            <p>
              {seasonLine(newest)}
              <span className="faint"> · {relativeDay(newest.last_played)}</span>
            </p>
            <Button variant="primary" size="lg" busy={opening === newest.id} disabled={locked} onClick={() => open(newest.id)}>
              {opening !== newest.id && <Icon name="play" />} Continue
            </Button>
          </section>
        )}
        {(saves !== null || listFailed) && (
          <section className="menu-section new-game" aria-label="New game">
            <span className="eyebrow">New game</span>
            <Button variant={sorted.length === 0 ? 'primary' : 'default'} disabled={locked} onClick={() => setSetup(true)}>
              <Icon name="build" /> New Game
            </Button>
          </section>
        )}
        {sorted.length > 0 && (
          <section className="menu-section" aria-label="Load">
            <span className="eyebrow">Load {sorted.length}</span>
            <div className="save-browser">
              <div className="save-list">
                {sorted.map((s) => (
                  <button
                    key={s.id}
                    type="button"
                    aria-pressed={s.id === selected}
                    className={['save-item', isDamaged(s) && 'damaged', s.id === selected && 'selected'].filter(Boolean).join(' ')}
                    disabled={locked}
                    onClick={() => {
                      setSelected(s.id);
                      setError(null);
                    }}
                  >
                    <span className="save-item-text">
                      <b>{saveName(s)}</b>
                      <span className="muted">{isDamaged(s) ? `Damaged: ${s.damaged}` : seasonLine(s)}</span>
                    </span>
                    <span className="faint">{relativeDay(s.last_played)}</span>
                    <Icon name="right" />
                  </button>
                ))}
              </div>
              {chosen && isDamaged(chosen) && (
                <section className="save-preview" aria-label={`${chosen.id} preview`}>
                  <span className="eyebrow">Save preview</span>
                  <h3 className="title">{chosen.id}</h3>
                  <KeyValues
                    items={[
                      ['Damaged', chosen.damaged],
                      ['Last played', formatLongDateTime(chosen.last_played)],
                    ]}
                  />
                  <div className="save-preview-actions">{deleteButton(chosen)}</div>
                </section>
              )}
              {chosen && !isDamaged(chosen) && (
                <section className="save-preview" aria-label={`${chosen.name} preview`}>
                  <span className="eyebrow">Save preview</span>
                  <h3 className="title">{chosen.name}</h3>
                  <KeyValues
                    items={[
                      ['School', chosen.school ? `${chosen.school} ${chosen.nickname ?? ''}`.trim() : 'Not chosen yet'],
                      ...(chosen.conference ? [['Conference', chosen.conference] as const] : []),
                      ...(chosen.universe ? [['Universe', chosen.universe] as const] : []),
                      ['Season', chosen.year],
                      ['Current phase', phaseLabel(chosen.phase)],
                      ['Last played', formatLongDateTime(chosen.last_played)],
                    ]}
                  />
                  <div className="save-preview-actions">
                    <Button variant="primary" busy={opening === chosen.id} disabled={locked} onClick={() => open(chosen.id)}>
                      Load game
                    </Button>
                    {deleteButton(chosen)}
                  </div>
                </section>
              )}
            </div>
          </section>
        )}
        <ErrorLine error={error} />
        <footer className="menu-foot">
          <span className="eyebrow">UI scale</span>
          <ScaleControl />
          <Button size="sm" variant="quiet" onClick={() => setDialog('achievements')}>
            <Icon name="medal" /> Achievements
          </Button>
          <Button size="sm" variant="quiet" onClick={() => setDialog('settings')}>
            <Icon name="settings" /> Settings
          </Button>
          <Button size="sm" variant="quiet" onClick={quit}>
            <Icon name="exit" /> Quit
          </Button>
        </footer>
      </div>
      {confirmDelete && (
        <Modal label="Delete save" onClose={() => !deleting && setConfirmDelete(null)}>
          <h2 className="title">Delete “{saveName(confirmDelete)}”?</h2>
          <p>This will permanently delete this save and all its progress. This cannot be undone.</p>
          <ErrorLine error={error} />
          <div className="modal-actions">
            <Button disabled={deleting} onClick={() => setConfirmDelete(null)}>
              Cancel
            </Button>
            <Button variant="danger" busy={deleting} onClick={() => remove(confirmDelete)}>
              Delete save
            </Button>
          </div>
        </Modal>
      )}
      {dialog === 'settings' && <SettingsDialog onClose={() => setDialog(null)} />}
      {dialog === 'achievements' && <AchievementsDialog onClose={() => setDialog(null)} />}
    </div>
  );
}
