// The league rules of a new game, one row per rule with a line that says what the choice means.
import type { ReactNode } from 'react';

import { FIELD_SIZES, type ConferenceTournaments, type Rules } from '../../api/index.ts';
import { CONFERENCE_TOURNAMENT_CHOICES, fieldSummary, SegmentedControl, seasonLength, Slider, Toggle } from '../../kit/index.ts';

// A control that heads itself with its label (the slider) is given no label of the row's own.
function Rule({ label, children, sub }: { label?: string; children: ReactNode; sub: ReactNode }) {
  return (
    <div className="rule">
      {label !== undefined && <span className="eyebrow">{label}</span>}
      {children}
      <span className="sub">{sub}</span>
    </div>
  );
}

const onOff = (on: boolean) => (on ? 'On' : 'Off');

export interface RulesFormProps {
  rules: Rules;
  onChange: (rules: Rules) => void;
  programs: number;
  conferences: number;
}

export function RulesForm({ rules, onChange, programs, conferences }: RulesFormProps) {
  const set = <K extends keyof Rules>(key: K, value: Rules[K]) => onChange({ ...rules, [key]: value });
  const length = seasonLength(rules.holiday_events);
  const tournament = CONFERENCE_TOURNAMENT_CHOICES.find((c) => c.value === rules.conference_tournaments);
  const promotion = rules.promotion > 0;
  return (
    <div className="rules-form">
      <Rule label="Field" sub={fieldSummary(rules.field)}>
        <SegmentedControl
          label="Field"
          value={rules.field}
          onChange={(f) => set('field', f)}
          options={FIELD_SIZES.filter((f) => f <= programs).map((f) => ({ value: f, label: String(f) }))}
        />
      </Rule>
      <Rule
        label="Automatic bids"
        sub={
          rules.automatic_bids
            ? conferences > rules.field
              ? `Best ${rules.field} of ${conferences} champions by NET`
              : `${conferences} conference champions`
            : `NET top ${rules.field}`
        }
      >
        <Toggle checked={rules.automatic_bids} onChange={(on) => set('automatic_bids', on)}>
          {onOff(rules.automatic_bids)}
        </Toggle>
      </Rule>
      <Rule label="Conference tournaments" sub={tournament?.sub}>
        <SegmentedControl<ConferenceTournaments>
          label="Conference tournaments"
          value={rules.conference_tournaments}
          onChange={(v) => set('conference_tournaments', v)}
          options={CONFERENCE_TOURNAMENT_CHOICES.map((c) => ({ value: c.value, label: c.label, title: c.sub }))}
        />
      </Rule>
      <Rule sub={`${rules.conference_games} of ${length} games`}>
        <Slider
          label="Conference games"
          value={rules.conference_games}
          min={12}
          max={20}
          step={2}
          onChange={(n) => set('conference_games', n)}
        />
      </Rule>
      <Rule
        label="Early entry"
        sub={rules.early_entry ? 'Underclassmen with pro prospects can leave for the draft' : 'Everyone stays through his senior season'}
      >
        <Toggle checked={rules.early_entry} onChange={(on) => set('early_entry', on)}>
          {onOff(rules.early_entry)}
        </Toggle>
      </Rule>
      <Rule
        label="Holiday events"
        sub={rules.holiday_events ? 'Three neutral-site games over the holidays' : `${length}-game season`}
      >
        <Toggle checked={rules.holiday_events} onChange={(on) => set('holiday_events', on)}>
          {onOff(rules.holiday_events)}
        </Toggle>
      </Rule>
      <Rule
        label="Coach firing"
        sub={
          rules.coach_firing
            ? "Firings on. Miss expectations and you're let go. Can't be changed later."
            : "No firings. Offers still come. Can't be changed later."
        }
      >
        <Toggle checked={rules.coach_firing} onChange={(on) => set('coach_firing', on)}>
          {onOff(rules.coach_firing)}
        </Toggle>
      </Rule>
      <Rule
        label="Promotion & relegation"
        sub={
          promotion
            ? `Can't be changed later. Top ${rules.promotion} and bottom ${rules.promotion} teams in each tier are promoted and relegated. Tiers start sorted by prestige.`
            : "The universe's conferences. Can't be changed later."
        }
      >
        <SegmentedControl
          label="Promotion and relegation"
          value={rules.promotion}
          onChange={(n) => set('promotion', n)}
          options={[0, 1, 2, 3].map((n) => ({ value: n, label: n === 0 ? 'Off' : String(n) }))}
        />
      </Rule>
      <Rule
        label="Conference invites"
        sub={
          promotion
            ? 'Off with promotion and relegation'
            : rules.conference_invites
              ? 'Win your conference and stronger ones nearby can invite you. Five seasons between moves.'
              : 'Conferences never change'
        }
      >
        {promotion ? (
          <b>Off</b>
        ) : (
          <Toggle checked={rules.conference_invites} onChange={(on) => set('conference_invites', on)}>
            {onOff(rules.conference_invites)}
          </Toggle>
        )}
      </Rule>
    </div>
  );
}
