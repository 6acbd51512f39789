// The conference's leaders: this season's leader boards or its record book, among players of
// the conference's programs.
import { useState } from 'react';

import type { RecordsMeta } from '../../api/index.ts';
import { SegmentedControl } from '../../kit/index.ts';
import { RecordBook } from '../history/RecordBook.tsx';

type Mode = 'season' | 'records';

export function ConferenceLeaders({
  meta,
  conferenceId,
  programId,
  userConference,
  version,
}: {
  meta: RecordsMeta;
  conferenceId: number;
  programId: number;
  userConference: number | null;
  version: number;
}) {
  const [mode, setMode] = useState<Mode>('season');
  const lead = (
    <SegmentedControl
      label="Conference leaders"
      size="sm"
      options={[
        { value: 'season', label: 'Season leaders' },
        { value: 'records', label: 'Record book' },
      ]}
      value={mode}
      onChange={setMode}
    />
  );
  return (
    <div className="conference-leaders">
      <RecordBook
        key={mode}
        meta={meta}
        programId={programId}
        confId={userConference}
        version={version}
        mode={mode === 'season' ? 'leaderboards' : 'records'}
        fixedScope={{ kind: 'conference', id: conferenceId }}
        lead={lead}
      />
    </div>
  );
}
