// A recruit row for the tests, with plain values that each test changes as it needs.
import type { RecruitRow } from '../../api/index.ts';

export function recruit(id: number, extra: Partial<RecruitRow> = {}): RecruitRow {
  return {
    id,
    first_name: `First${id}`,
    last_name: `Last${id}`,
    position: 'PG',
    height: 76,
    hometown: 'Dayton',
    home_state: 'OH',
    stars: 3,
    ovr: { lo: 40, hi: 50 },
    potential: null,
    scouted: false,
    interest: 50,
    rank: 5,
    pitched_this_week: false,
    pitches: 0,
    gained: 0,
    busts: 0,
    weeks: [0, 0, 0, 0],
    target: false,
    signed_with: null,
    leading: false,
    line: null,
    national_rank: id,
    position_rank: id,
    miles: 200,
    depth: 2,
    need: 0.5,
    rival: null,
    rival_colors: null,
    margin: 0,
    gap: 0,
    ...extra,
  };
}
