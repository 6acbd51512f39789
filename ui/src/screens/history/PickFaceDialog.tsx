// Choosing a face for the user's own mountain: the finished careers not on it yet, searchable,
// each with a button that carves him (in an open slot, or in place of the face being replaced).
import { useState } from 'react';

import type { LegendRecord } from '../../api/legends.ts';
import { commandClient } from '../../api/index.ts';
import { Button, DataTable, EmptyState, ErrorLine, Loaded, Modal, PositionTag, SearchInput, useViewData, type Column } from '../../kit/index.ts';
import { candidateSummary, careerYears, legacyPoints, PICK_LEGACY_TIP, pickable, winShares } from './legend-texts.ts';

export interface PickFaceDialogProps {
  faces: readonly LegendRecord[];
  replacing: LegendRecord | null;
  // Resolves when the carve is done; rejects with the refusal.
  onPick: (candidate: LegendRecord) => Promise<void>;
  onClose: () => void;
}

export function PickFaceDialog({ faces, replacing, onPick, onClose }: PickFaceDialogProps) {
  const candidates = useViewData(commandClient.rushmoreCandidates, []);
  const [query, setQuery] = useState('');
  const [carving, setCarving] = useState<number | null>(null);
  const [refusal, setRefusal] = useState<unknown>(undefined);

  const carve = async (c: LegendRecord) => {
    setCarving(c.player_id);
    setRefusal(undefined);
    try {
      await onPick(c);
    } catch (e) {
      setRefusal(e ?? 'failed');
      setCarving(null);
    }
  };

  const columns: Column<LegendRecord>[] = [
    {
      key: 'player',
      label: 'Player',
      sort: (c) => c.name,
      render: (c) => (
        <span className="pick-player">
          <strong>{c.name}</strong>
          <span className="muted">{candidateSummary(c)}</span>
        </span>
      ),
    },
    { key: 'pos', label: 'Pos', render: (c) => <PositionTag pos={c.position} quiet /> },
    { key: 'years', label: 'Years', sort: (c) => c.first, render: (c) => <span className="num">{careerYears(c.first, c.last)}</span> },
    { key: 'ws', label: 'WS', align: 'right', sort: (c) => c.ws ?? 0, render: (c) => <span className="num">{winShares(c.ws)}</span> },
    {
      key: 'legacy',
      label: 'Legacy',
      title: PICK_LEGACY_TIP,
      align: 'right',
      sort: (c) => c.score ?? 0,
      render: (c) => <strong className="num">{legacyPoints(c.score)}</strong>,
    },
    {
      key: 'carve',
      label: '',
      align: 'right',
      render: (c) => (
        <Button size="sm" variant="primary" busy={carving === c.player_id} disabled={carving !== null} onClick={() => void carve(c)}>
          Carve
        </Button>
      ),
    },
  ];

  const shown = candidates.data ? pickable(candidates.data, faces, query) : [];
  return (
    <Modal label="Pick a face" onClose={onClose} className="pick-face">
      <h2 className="modal-title">{replacing ? `Replace ${replacing.name}` : 'Pick a Face'}</h2>
      <div className="lb-toolbar">
        <SearchInput value={query} onChange={setQuery} placeholder="Player" width={220} />
        <span className="lb-count num">{`${shown.length} eligible`}</span>
      </div>
      <ErrorLine error={refusal} />
      <Loaded state={candidates} rows={6}>
        {() =>
          shown.length === 0 ? (
            <EmptyState title="No finished careers here yet" />
          ) : (
            <DataTable className="pick-face-table" compact columns={columns} rows={shown} rowKey={(c) => c.player_id} />
          )
        }
      </Loaded>
    </Modal>
  );
}
