// A side's live box lines named and ordered for the box table.
import type { GameDayPlayer, LiveBoxLine } from '../../api/game_day.ts';
import type { BoxRow } from './box-score-model.ts';

// Starters first, each named from the game's players, the position from the line or else his
// listed one.
export function liveBoxRows(lines: readonly LiveBoxLine[], players: Readonly<Record<string, GameDayPlayer>>): BoxRow[] {
  const ordered = [...lines.filter((l) => l.started), ...lines.filter((l) => !l.started)];
  return ordered.map((l) => {
    const p = players[String(l.player_id)];
    return {
      player_id: l.player_id,
      name: p?.name ?? 'Player',
      position: l.position ?? p?.listed ?? '',
      started: l.started,
      sec: l.sec,
      fgm: l.fgm,
      fga: l.fga,
      tpm: l.tpm,
      tpa: l.tpa,
      ftm: l.ftm,
      fta: l.fta,
      orb: l.orb,
      drb: l.drb,
      ast: l.ast,
      stl: l.stl,
      blk: l.blk,
      tov: l.tov,
      pf: l.pf,
      pts: l.pts,
      pm: l.pm,
    };
  });
}
