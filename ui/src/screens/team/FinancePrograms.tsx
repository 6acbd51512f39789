// The split between player development and recruiting: two sliders with the saved amounts
// marked, and what each buys.
import type { BudgetView } from '../../api/index.ts';
import { Delta, formatMoney, Rating, Section, Slider } from '../../kit/index.ts';
import { BUDGET_STEP, developmentRange, programsAction, recruitingBonusText, recruitingRange, savedSplit, type Split } from './finances-model.ts';

export interface SplitFigures {
  development_input: number;
  bonus_pitches: number;
  bonus_scouts: number;
}

export function FinancePrograms({
  page,
  split,
  onChange,
  editable,
  figures,
  unsaved,
}: {
  page: BudgetView;
  split: Split;
  onChange: (split: Split) => void;
  editable: boolean;
  figures: SplitFigures;
  unsaved: boolean;
}) {
  const saved = savedSplit(page);
  const head = programsAction(page.reserves, split, saved);
  const dev = developmentRange(saved.development);
  const rec = recruitingRange(saved.recruiting);
  const devChange = figures.development_input - page.development_input;
  return (
    <Section label="Programs" actions={<span className={head.short ? 'bad num' : 'num'}>{head.text}</span>}>
      <div className={unsaved ? 'budget-sliders changed' : 'budget-sliders'}>
        <Slider
          label="Player development"
          value={split.development}
          min={0}
          max={dev.max}
          step={BUDGET_STEP}
          saved={saved.development}
          marks={dev.marks}
          format={(v) => formatMoney(v)}
          disabled={!editable}
          onChange={(v) => onChange({ ...split, development: v })}
          sub={
            <span className="budget-note">
              Development rating <Rating value={figures.development_input} raw />
              {unsaved && devChange !== 0 && <Delta value={devChange} />}
            </span>
          }
        />
        <Slider
          label="Recruiting"
          value={split.recruiting}
          min={0}
          max={rec.max}
          step={BUDGET_STEP}
          saved={saved.recruiting}
          marks={rec.marks}
          format={(v) => formatMoney(v)}
          disabled={!editable}
          onChange={(v) => onChange({ ...split, recruiting: v })}
          sub={<span className="budget-note">{recruitingBonusText(figures.bonus_pitches, figures.bonus_scouts)}</span>}
        />
      </div>
    </Section>
  );
}
