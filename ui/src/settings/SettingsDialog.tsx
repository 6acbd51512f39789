// The Settings dialog: the display and play preferences of the page, the two switches the back
// end keeps, and the data folders.
import { useEffect, useState, type ReactNode } from 'react';

import { commandClient, type FolderKind, type Settings } from '../api/index.ts';
import { Button, ErrorLine, Icon, Modal, SegmentedControl, setReducedMotion, Toggle, useNavigationPosition, useViewData } from '../kit/index.ts';
import { changeSetting } from './settings-file.ts';
import { GAMEDAY_SPEEDS, hintsOn, readGameDaySpeed, setGameDaySpeed, setHintsOn, setNavigationPosition, type GameDaySpeed } from './preferences.ts';
import { ScaleControl } from './ScaleControl.tsx';
import { folderError } from './folder-error.ts';

const SPEED_LABELS: Readonly<Record<GameDaySpeed, string>> = { normal: 'Normal', fast: 'Fast', instant: 'Instant' };

function Setting({ label, line, children }: { label: string; line: ReactNode; children: ReactNode }) {
  return (
    <div className="setting">
      <div className="setting-text">
        <b>{label}</b>
        <span className="faint">{line}</span>
      </div>
      <div className="setting-control">{children}</div>
    </div>
  );
}

function Group({ label, children }: { label: string; children: ReactNode }) {
  return (
    <section className="settings-group">
      <span className="eyebrow">{label}</span>
      {children}
    </section>
  );
}

export function SettingsDialog({ onClose }: { onClose: () => void }) {
  const loaded = useViewData(commandClient.getSettings, []);
  const info = useViewData(commandClient.appInfo, []);
  // The switches show what was read with the changes made since laid over it.
  const [changed, setChanged] = useState<Partial<Settings>>({});
  const settings: Settings | null = loaded.data ? { ...loaded.data, ...changed } : null;
  const version = info.data?.version ?? '';
  const [error, setError] = useState<unknown>(null);
  const [speed, setSpeed] = useState<GameDaySpeed>(readGameDaySpeed);
  const [hints, setHints] = useState(hintsOn);
  const navigation = useNavigationPosition();
  // A failed read shows in the dialog's one error line, which the next action clears.
  useEffect(() => {
    if (loaded.error !== undefined) setError(loaded.error);
  }, [loaded.error]);

  const change = <K extends keyof Settings>(key: K, value: Settings[K]) => {
    if (!settings) return;
    setChanged((shown) => ({ ...shown, [key]: value }));
    setError(null);
    changeSetting(key, value).then(
      (written) => setReducedMotion(written.reduce_motion),
      (e: unknown) => setError(e),
    );
  };

  const openFolder = (kind: FolderKind) => {
    setError(null);
    commandClient.openFolder(kind).catch((e: unknown) => setError(folderError(e)));
  };

  return (
    <Modal label="Settings" onClose={onClose} className="settings-dialog">
      <h2 className="title">Settings</h2>
      <Group label="Display">
        <Setting label="Navigation position" line="Where the main navigation sits">
          <SegmentedControl
            size="sm"
            label="Navigation position"
            value={navigation}
            onChange={setNavigationPosition}
            options={[
              { value: 'left', label: 'Left' },
              { value: 'top', label: 'Top' },
            ]}
          />
        </Setting>
        <Setting label="Fullscreen" line="F11">
          <Toggle checked={settings?.fullscreen ?? false} disabled={!settings} onChange={(on) => change('fullscreen', on)}>
            {settings?.fullscreen ? 'On' : 'Off'}
          </Toggle>
        </Setting>
        <Setting label="UI scale" line="Ctrl + = / − / 0">
          <ScaleControl />
        </Setting>
        <Setting label="Reduce motion" line={settings?.reduce_motion ? 'Animations skip to the end' : 'Follows your system'}>
          <Toggle
            checked={settings?.reduce_motion ?? false}
            disabled={!settings}
            onChange={(on) => change('reduce_motion', on)}
          >
            {settings?.reduce_motion ? 'On' : 'Off'}
          </Toggle>
        </Setting>
      </Group>
      <Group label="Play">
        <Setting label="Game Day speed" line="How plays are staged">
          <SegmentedControl
            size="sm"
            label="Game Day speed"
            value={speed}
            onChange={(s) => {
              setGameDaySpeed(s);
              setSpeed(s);
            }}
            options={GAMEDAY_SPEEDS.map((s) => ({ value: s, label: SPEED_LABELS[s] }))}
          />
        </Setting>
        <Setting label="Hints" line="A note the first time a phase opens">
          <Toggle
            checked={hints}
            onChange={(on) => {
              setHintsOn(on);
              setHints(on);
            }}
          >
            {hints ? 'On' : 'Off'}
          </Toggle>
        </Setting>
      </Group>
      <Group label="Files">
        <div className="setting-buttons">
          <Button size="sm" onClick={() => openFolder('saves')}>
            <Icon name="history" /> Open Saves Folder
          </Button>
          <Button size="sm" onClick={() => openFolder('logs')}>
            <Icon name="news" /> Open Logs Folder
          </Button>
        </div>
      </Group>
      <ErrorLine error={error} />
      <p className="faint settings-foot">Quillabend: College Basketball {version}</p>
    </Modal>
  );
}
