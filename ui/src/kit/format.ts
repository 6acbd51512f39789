// Text formats shared by every view. Negative numbers carry the minus sign U+2212, ranges the
// en dash U+2013.

export const MINUS = '\u2212';
export const EN_DASH = '\u2013';

const withMinus = (text: string): string => text.replace('-', MINUS);

// Ratings travel as whole points 20 to 80 and show as 39 to 99.
export function displayRating(rating: number): number {
  return rating + 19;
}

export type RatingBand = 'h80' | 'h70' | 'h60' | 'h50' | 'h40' | 'h30' | 'h20';

// On the stored value, not the shown one.
export function ratingBand(rating: number): RatingBand {
  if (rating >= 80) return 'h80';
  if (rating >= 70) return 'h70';
  if (rating >= 60) return 'h60';
  if (rating >= 50) return 'h50';
  if (rating >= 40) return 'h40';
  if (rating >= 30) return 'h30';
  return 'h20';
}

export function gradeClass(grade: string): string {
  return `g${grade.charAt(0).toUpperCase()}`;
}

// The sort order of potential grades: A+ 12 down to D- 1.
export function gradeRank(grade: string): number {
  const base = ({ A: 10, B: 7, C: 4, D: 1 } as Record<string, number>)[grade.charAt(0).toUpperCase()] ?? 0;
  if (base === 0) return 0;
  const sign = grade.charAt(1);
  return base + (sign === '+' ? 2 : sign === '-' ? 0 : 1);
}

// The sign follows the shown value, so a value that rounds to zero shows none.
export function formatSigned(value: number, digits = 0): string {
  const text = Math.abs(value).toFixed(digits);
  if (Number(text) === 0) return text;
  return (value > 0 ? '+' : MINUS) + text;
}

export function formatMoney(dollars: number, options: { sign?: boolean } = {}): string {
  const n = Math.abs(dollars);
  let text: string;
  if (n >= 1_000_000) text = `$${(n / 1_000_000).toFixed(n >= 10_000_000 ? 1 : 2)}M`;
  else if (n >= 1_000) text = `$${Math.round(n / 1_000)}K`;
  else text = `$${Math.round(n)}`;
  if (text === '$0') return text;
  if (dollars < 0) return MINUS + text;
  if (dollars > 0 && options.sign) return `+${text}`;
  return text;
}

export function formatRange(a: number | string, b: number | string): string {
  return `${a}${EN_DASH}${b}`;
}

export function formatRatio(a: number, b: number): string {
  if (b === 0) return '---';
  const text = (a / b).toFixed(3);
  return text.startsWith('0.') ? text.slice(1) : text;
}

export function formatPct(value: number): string {
  return formatRatio(value, 1);
}

export function formatStat(kind: string, value: number): string {
  if (kind === 'pct') return formatPct(value);
  if (kind === 'count') return String(Math.round(value));
  return withMinus(value.toFixed(1));
}

export function formatPerGame(total: number, games: number): string {
  if (games === 0) return '---';
  return (total / games).toFixed(1);
}

export function formatMinutes(seconds: number): number {
  return Math.round(seconds / 60);
}

// The last minute counts tenths; above it the clock rounds up to whole seconds, as a game clock does.
export function formatClock(seconds: number): string {
  if (seconds < 60) return Math.max(0, seconds).toFixed(1);
  const whole = Math.ceil(seconds);
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, '0')}`;
}

export function formatHeight(inches: number): string {
  return `${Math.floor(inches / 12)}-${inches % 12}`;
}

export function formatTenths(value: number): string {
  if (Math.abs(value) < 0.05) return '0.0';
  return withMinus(value.toFixed(1));
}

export function estimateRange(estimate: { lo: number; hi: number } | null | undefined): [number, number] | null {
  return estimate ? [estimate.lo, estimate.hi] : null;
}

export function formatOrdinal(n: number): string {
  const tens = n % 100;
  if (tens === 11 || tens === 12 || tens === 13) return `${n}th`;
  const ones = n % 10;
  if (ones === 1) return `${n}st`;
  if (ones === 2) return `${n}nd`;
  if (ones === 3) return `${n}rd`;
  return `${n}th`;
}

export function formatDraftPick(pick: number | null | undefined): string {
  if (pick === null || pick === undefined) return 'Undrafted';
  return pick <= 30 ? `1st round, pick ${pick}` : `2nd round, pick ${pick}`;
}

// Dates in the user's locale.
const shortTimeFormat = new Intl.DateTimeFormat(undefined, { timeStyle: 'short' });
const mediumDateFormat = new Intl.DateTimeFormat(undefined, { dateStyle: 'medium' });
const longDateTimeFormat = new Intl.DateTimeFormat(undefined, { dateStyle: 'long', timeStyle: 'short' });

export function formatShortTime(unixSeconds: number): string {
  return shortTimeFormat.format(unixSeconds * 1000);
}
export function formatMediumDate(unixSeconds: number): string {
  return mediumDateFormat.format(unixSeconds * 1000);
}
export function formatLongDateTime(unixSeconds: number): string {
  return longDateTimeFormat.format(unixSeconds * 1000);
}

function localMidnight(ms: number): number {
  const d = new Date(ms);
  d.setHours(0, 0, 0, 0);
  return d.getTime();
}

// Days are counted between local midnights and rounded, so a change of daylight saving time
// (a 23- or 25-hour day) still counts as one day.
export function relativeDay(unixSeconds: number, now: number = Date.now()): string {
  const d = Math.round((localMidnight(now) - localMidnight(unixSeconds * 1000)) / 86_400_000);
  if (d <= 0) return `Today ${formatShortTime(unixSeconds)}`;
  if (d === 1) return 'Yesterday';
  if (d < 7) return `${d} days ago`;
  return formatMediumDate(unixSeconds);
}

export async function copyText(text: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return false;
  }
}
