// The postseason's rule cards: how each tournament is played and what it is worth, under the
// league's rules.
import type { BracketView, Rules } from '../../api/index.ts';
import { regionSize } from '../../kit/bracket.ts';
import { applyNaming } from '../../kit/naming.ts';

export interface RulesTip {
  title: string;
  format: string[];
  stakes: string[];
}

type TipRules = Pick<Rules, 'field' | 'automatic_bids' | 'conference_tournaments'>;

const KNOCKOUT = "Single elimination: lose once and you're out.";

function bidLine(rules: TipRules): string {
  return rules.automatic_bids ? 'Automatic bids for conference champions; the rest go by NET.' : 'No automatic bids; the field is chosen by NET.';
}

function conferenceFormat(rules: TipRules): string[] {
  if (rules.conference_tournaments === 'none') return ['No conference tournament.'];
  if (rules.conference_tournaments === 'top_eight') return ['The top eight in the standings, seeded by finish.', KNOCKOUT];
  return ['Every member plays; the top seeds get byes.', KNOCKOUT];
}

export function conferenceTip(rules: TipRules): RulesTip {
  return {
    title: 'Conference tournaments',
    format: conferenceFormat(rules),
    stakes: [
      rules.conference_tournaments === 'none' ? 'Regular-season winner takes the automatic bid.' : 'Tournament winner takes the automatic bid.',
      bidLine(rules),
    ],
  };
}

export function nationalTip(rules: TipRules): RulesTip {
  const n = regionSize(rules.field);
  return {
    title: applyNaming('National Tournament'),
    format: [
      `A field of ${rules.field}: four regions of ${n}, seeded 1\u2013${n}, on neutral floors.`,
      ...(rules.field > 64 ? [applyNaming('Opening Round: the last four at-large teams and the four lowest automatic bids play in for four seed lines.')] : []),
      applyNaming('Region winners meet at the National Semifinals, then the Title Game.'),
      KNOCKOUT,
    ],
    stakes: [bidLine(rules), 'Seeds follow the S-curve: the four best teams are the 1 seeds.'],
  };
}

export function bracketTip(bracket: BracketView, rules: TipRules): RulesTip {
  const conference = bracket.stage === 'conference';
  const format = conference ? conferenceFormat(rules) : [KNOCKOUT, 'The better seed is the home team.'];
  let stakes: string[];
  if (conference) stakes = ["Winner takes the conference's automatic bid.", bidLine(rules)];
  else if (bracket.stage === 'first_four')
    stakes = [bracket.seed_line === null ? 'Winner advances to the first round.' : `Winner is a ${bracket.seed_line} seed in the first round.`];
  else if (bracket.stage === 'region') stakes = [applyNaming('Winner advances to the National Semifinals.')];
  else stakes = ['Title game winner is national champion.'];
  return { title: bracket.name, format, stakes };
}
