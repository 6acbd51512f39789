// The three dialogs of the universe library: importing files, building from the sample league,
// and saving the edited league as a universe of the user's own.
import { useRef, useState } from 'react';

import { commandClient, type UniverseEntry, type UniverseFile } from '../../api/index.ts';
import { Button, copyText, ErrorLine, Field, Icon, Modal } from '../../kit/index.ts';
import { folderError } from '../../settings/folder-error.ts';
import { useStartFocus } from '../focus.ts';
import { LEAGUE_PROMPT } from './league-prompt.ts';

export function ImportUniverseDialog({ onClose, onImported }: { onClose: () => void; onImported: (entry: UniverseEntry) => void }) {
  const [name, setName] = useState('');
  const [files, setFiles] = useState<UniverseFile[]>([]);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const chooser = useRef<HTMLInputElement>(null);
  const nameField = useStartFocus<HTMLInputElement>();

  const choose = async (list: FileList | null) => {
    if (!list) return;
    setError(null);
    try {
      setFiles(await Promise.all([...list].map(async (f) => ({ name: f.name, text: await f.text() }))));
    } catch (e) {
      setError(e instanceof Error ? e.message : String(e));
    }
  };

  const submit = () => {
    setBusy(true);
    setError(null);
    commandClient.importUniverse(name.trim(), files).then(
      (entry) => {
        setBusy(false);
        onImported(entry);
      },
      (e: unknown) => {
        setBusy(false);
        setError(e);
      },
    );
  };

  return (
    <Modal label="Import universe" onClose={onClose} className="setup-modal">
      <h2 className="title">Import Universe</h2>
      <Field label="Name">
        <input ref={nameField} className="input" value={name} onChange={(e) => setName(e.target.value)} />
      </Field>
      <span className="eyebrow">Files</span>
      <input
        ref={chooser}
        type="file"
        multiple
        hidden
        aria-label="Universe files"
        accept=".csv,.json,text/csv,application/json"
        onChange={(e) => void choose(e.target.files)}
      />
      <div>
        <Button size="sm" onClick={() => chooser.current?.click()}>
          Choose Universe Files
        </Button>
      </div>
      {files.length > 0 && (
        <ul className="import-files">
          {files.map((f) => (
            <li key={f.name}>{f.name}</li>
          ))}
        </ul>
      )}
      <p className="faint import-note">
        <code>programs.csv</code>: conference, school, nickname, city, state, lat, lon; optional prestige, primary, secondary.
        <br />
        <code>conferences.csv</code> (optional): abbrev, name.
        <br />
        <code>universe.json</code> (optional): postseason and award names. Omitted names use generic defaults.
      </p>
      <ErrorLine error={error} />
      <div className="modal-actions">
        <Button onClick={onClose}>Cancel</Button>
        <Button variant="primary" busy={busy} disabled={name.trim() === '' || files.length === 0} onClick={submit}>
          Import
        </Button>
      </div>
    </Modal>
  );
}

export function BuildUniverseDialog({
  onClose,
  onSampleAdded,
  onImport,
}: {
  onClose: () => void;
  onSampleAdded: (entry: UniverseEntry) => void;
  onImport: () => void;
}) {
  const [busy, setBusy] = useState(false);
  const [copied, setCopied] = useState(false);
  const [error, setError] = useState<unknown>(null);

  const addSample = () => {
    setBusy(true);
    setError(null);
    commandClient
      .addSampleUniverse()
      .then((entry) => {
        onSampleAdded(entry);
        return commandClient.showUniverseFiles(entry.id);
      })
      .then(
        () => setBusy(false),
        (e: unknown) => {
          setBusy(false);
          setError(folderError(e));
        },
      );
  };

  const copyPrompt = () => {
    setError(null);
    void copyText(LEAGUE_PROMPT).then((ok) => {
      setCopied(ok);
      if (!ok) setError("Couldn't copy to the clipboard");
    });
  };

  return (
    <Modal label="Build a universe" onClose={onClose} className="setup-modal">
      <span className="eyebrow">Universe</span>
      <h2 className="title">Build Your Own</h2>
      <ol className="build-steps">
        <li>
          <b>Start from the sample.</b>
          <p>Sample League: 24 schools in 3 conferences. It goes in your library and its folder opens.</p>
          <Button size="sm" busy={busy} onClick={addSample}>
            Add Sample League
          </Button>
        </li>
        <li>
          <b>Make it yours.</b>
          <p>
            Open <code>programs.csv</code> in Excel, Google Sheets, or Numbers. One row per school; keep the header row. Rename
            conferences in <code>conferences.csv</code>, the postseason and awards in <code>universe.json</code>. Save as CSV UTF-8.
          </p>
        </li>
        <li>
          <b>Load it.</b>
          <p>Changes in the sample's folder load when you return to this screen. Files saved anywhere else: Import and pick all three.</p>
          <Button size="sm" onClick={onImport}>
            <Icon name="forward" /> Import
          </Button>
        </li>
      </ol>
      <ErrorLine error={error} />
      <section className="build-columns">
        <span className="eyebrow">programs.csv</span>
        <dl className="kv">
          <dt>conference</dt>
          <dd>Conference abbreviation from conferences.csv</dd>
          <dt>school</dt>
          <dd>Unique</dd>
          <dt>nickname</dt>
          <dd>Team name</dd>
          <dt>city, state</dt>
          <dd>Campus town</dd>
          <dt>lat, lon</dt>
          <dd>Campus location in degrees. Drives travel and recruiting</dd>
          <dt>prestige</dt>
          <dd>0–99. Optional, default 40</dd>
          <dt>primary, secondary</dt>
          <dd>Colors as #rrggbb. Optional</dd>
        </dl>
      </section>
      <section className="build-rules">
        <span className="eyebrow">Rules</span>
        <ul>
          <li>8 to 512 schools, each with a unique name.</li>
          <li>At least 4 schools per conference. 8 to 14 plays best.</li>
          <li>Conference abbreviations up to 10 characters.</li>
          <li>US locations. Recruits come from US hometowns.</li>
          <li>A universe that won't load shows its first problem in the list, with the file and line.</li>
        </ul>
      </section>
      <div>
        <Button size="sm" variant="quiet" onClick={copyPrompt}>
          {copied ? (
            <>
              <Icon name="check" /> Copied
            </>
          ) : (
            'Copy AI Helper Prompt'
          )}
        </Button>
      </div>
    </Modal>
  );
}

export function SaveUniverseDialog({
  initialName,
  save,
  onClose,
  onSaved,
}: {
  initialName: string;
  save: (name: string) => Promise<UniverseEntry>;
  onClose: () => void;
  onSaved: (entry: UniverseEntry, name: string) => void;
}) {
  const [name, setName] = useState(initialName);
  const nameField = useStartFocus<HTMLInputElement>();
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const submit = () => {
    const trimmed = name.trim();
    setBusy(true);
    setError(null);
    save(trimmed).then(
      (entry) => {
        setBusy(false);
        onSaved(entry, trimmed);
      },
      (e: unknown) => {
        setBusy(false);
        setError(e);
      },
    );
  };
  return (
    <Modal label="Save universe" onClose={onClose} className="setup-modal">
      <h2 className="title">Save as Universe</h2>
      <form
        onSubmit={(e) => {
          e.preventDefault();
          if (name.trim() !== '' && !busy) submit();
        }}
      >
        <Field label="Name">
          <input ref={nameField} className="input" value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <ErrorLine error={error} />
        <div className="modal-actions">
          <Button onClick={onClose}>Cancel</Button>
          <Button type="submit" variant="primary" busy={busy} disabled={name.trim() === ''}>
            Save
          </Button>
        </div>
      </form>
    </Modal>
  );
}
