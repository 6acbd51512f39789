// The primers' words and sample figures: the steps of "How recruiting works" and "How Signing
// Day works", and the three real schools of the save their illustrations use.
import type { ProgramCard } from '../../api/index.ts';

export interface PrimerStep {
  title: string;
  text: string;
}

export const RECRUITING_STEPS: readonly PrimerStep[] = [
  {
    title: 'No Offers',
    text: 'No scholarship offers. No early commitments. Every recruit ranks every school, and nobody signs until week 4 is over.',
  },
  {
    title: 'Pitch',
    text: 'Interest starts from distance, playing time and prestige. Pitches add to it. Pitch each recruit once a week; each coach has a set number of pitches.',
  },
  {
    title: 'Targets',
    text: "Targets is your home base: who you're working, where you stand, who you haven't pitched this week. Anyone you pitch joins it. Add Suggested fills it with the recruits a staff in your place would chase.",
  },
  {
    title: 'Scout',
    text: "Stars are the recruiting services' guess, and they miss. Scouting narrows his OVR and shows his potential. Recruits near campus show a rough range before you scout. Scouts are their own weekly budget.",
  },
  {
    title: 'Four Weeks',
    text: 'Rival staffs pitch too. His list moves every week until week 4 ends. Then it locks. Each new week opens with a report: leads you took, leads you lost, and who passed you.',
  },
  {
    title: 'Then Signing Day',
    text: 'He goes to the first school on his list with an open spot. If that school fills up with other players, he falls to the next school on his list. Second or third can still land him, so work more recruits than you have spots.',
  },
];

export const SIGNING_STEPS: readonly PrimerStep[] = [
  { title: 'His List', text: 'Every recruit ranks every school. Your pitches moved you up his list.' },
  { title: 'Signing Day', text: 'Signing runs in waves. Each wave, the first school on his list with an open roster spot can sign him.' },
  { title: 'Sign or Pass', text: 'The school at the front signs him or passes. A pass sends him down his list.' },
  { title: 'Your Call', text: "Sign and he's yours, and he takes a roster spot. Pass and he goes to the next school on his list." },
  {
    title: 'Save Your Spots',
    text: "Every signing uses a spot. Sign everyone who comes up and you'll have none left when a better recruit reaches the front. Pass on the ones you can do without and keep spots open for better recruits in later waves.",
  },
];

export interface SampleSchool {
  school: string;
  colors: { primary: string; secondary: string };
  open: number;
}

const SAMPLE_OPEN = [2, 1, 3] as const;

// The three programs the illustrations show: the most prestigious other than the user's, his
// own conference first; none when the league has fewer than three others.
export function sampleSchools(programs: readonly ProgramCard[], programId: number, conference: string | null): SampleSchool[] {
  const others = programs
    .filter((p) => p.id !== programId)
    .sort((a, b) => Number(b.conference === conference) - Number(a.conference === conference) || b.prestige - a.prestige);
  if (others.length < 3) return [];
  return others.slice(0, 3).map((p, i) => ({ school: p.school, colors: p.colors, open: SAMPLE_OPEN[i]! }));
}

export const SAMPLE_RECRUIT = { name: 'Cade Rollins', position: 'SG', stars: 4, rank: 41 } as const;

// Interest of the three schools and "You" in the first steps, and the weeks of step five.
export const SAMPLE_INTEREST = [64, 57, 45] as const;
export const SAMPLE_YOU = 52;
export const SAMPLE_PITCH = 9;
export const SAMPLE_WEEKS: readonly (readonly number[])[] = [
  [64, 57, 45, 61],
  [66, 60, 48, 61],
  [67, 62, 50, 70],
  [68, 63, 51, 72],
];
export const BAR_SCALE = 80;
