// The History page's map of hometowns: any program, over all its years, the last ten or five
// seasons, or its roster today.
import { useMemo, useState } from 'react';

import { commandClient } from '../../api/index.ts';
import type { RecordsMeta } from '../../api/index.ts';
import { LoadFailed, SegmentedControl, Select, useViewData } from '../../kit/index.ts';
import { usePlayerPage } from '../players/PlayerPageProvider.tsx';
import { HometownLayout, HometownSummary } from './HometownLayout.tsx';
import { spanPlayers, type Span } from './hometown-model.ts';

const SPANS: { value: Span; label: string }[] = [
  { value: 'all', label: 'All-Time' },
  { value: 'last10', label: 'Last 10' },
  { value: 'last5', label: 'Last 5' },
  { value: 'roster', label: 'Roster' },
];

export function programOptions(meta: Pick<RecordsMeta, 'programs'>, programId: number) {
  return meta.programs.map((p) => ({ value: p.id, label: p.school, sub: p.id === programId ? 'Yours' : undefined }));
}

export function HometownsTab({ meta, programId, version }: { meta: RecordsMeta; programId: number; version: number }) {
  const [program, setProgram] = useState(programId);
  const [span, setSpan] = useState<Span>('all');
  const openPlayer = usePlayerPage();
  const map = useViewData(() => commandClient.hometownMap(program), [], { scope: `${program}:${version}` });
  const school = meta.programs.find((p) => p.id === program)?.school ?? '';
  const data = map.data;
  const latest = meta.award_years[0];
  const shown = useMemo(() => (data ? spanPlayers(data.players, span, latest) : []), [data, span, latest]);
  return (
    <div className="hometowns stack">
      <div className="toolbar">
        <Select label="Program" search width={240} value={program} options={programOptions(meta, programId)} onChange={setProgram} />
        <SegmentedControl label="Span" size="sm" options={SPANS} value={span} onChange={setSpan} />
      </div>
      {data ? (
        <>
          <HometownSummary data={data} players={shown} />
          <HometownLayout key={`${program}:${span}`} data={data} players={shown} selectedId={null} onSelect={openPlayer} school={school} showYears stateLimit={20} />
        </>
      ) : (
        <LoadFailed error={map.error} retry={map.reload} />
      )}
    </div>
  );
}
