// The head coach's skill points over recruiting, scouting and development: one slider each,
// moved on its own; the remainder shows what is left to place.
import type { SkillSplit as Split } from '../../api/index.ts';
import { Slider } from '../../kit/index.ts';

export const SKILLS = [
  { label: 'Recruiting', line: 'Pitch budget and card quality' },
  { label: 'Scouting', line: 'Scoutings a week' },
  { label: 'Development', line: 'Training picks and player growth' },
] as const;

export const SPLIT_TOTAL = 100;
export const SKILL_FLOOR = 1;
export const SKILL_MAX = 50;

export function SkillSplit({
  values,
  floor,
  max,
  onChange,
}: {
  values: Split;
  floor: number;
  max: number;
  onChange: (values: Split) => void;
}) {
  return (
    <div className="rating-split">
      {SKILLS.map((s, i) => (
        <Slider
          key={s.label}
          label={s.label}
          sub={s.line}
          value={values[i]!}
          min={floor}
          max={Math.max(floor, max)}
          step={1}
          onChange={(v) => onChange(values.map((old, j) => (j === i ? v : old)) as unknown as Split)}
        />
      ))}
    </div>
  );
}
