// The ratings that moved in the development step: the new value and the change.
import type { DevelopmentReportRow } from '../../api/index.ts';
import { Delta, Rating, Section } from '../../kit/index.ts';
import { ratingChanges } from './development-report.ts';

export function DevelopmentRatingChanges({ row }: { row: DevelopmentReportRow }) {
  const changes = ratingChanges(row);
  if (changes.length === 0) return null;
  return (
    <Section label="Rating changes">
      <div className="rating-changes">
        {changes.map((c) => (
          <div key={c.name}>
            <span>{c.label}</span>
            <Rating value={c.after} />
            <Delta value={c.change} />
          </div>
        ))}
      </div>
    </Section>
  );
}
