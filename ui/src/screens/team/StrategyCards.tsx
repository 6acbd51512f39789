// The plan's team settings in four cards: each setting a dial of its choices beside the ratings
// it leans on, with the chosen choice's note and, where the user departs from the staff, the
// staff's call.
import type { Real, Strategy } from '../../api/index.ts';
import { displayRating, RATING_KEYS, RATING_LABELS, RATING_SHORT_LABELS, ratingBand, SegmentedControl } from '../../kit/index.ts';
import { choiceLabel, offStaff, SETTING_CARDS, settingValue, type Setting } from './strategy-model.ts';

export interface StrategyCardsProps {
  mine: Strategy;
  staff: Strategy;
  profile: readonly Real[];
  onChange: (setting: Setting, value: string) => void;
}

export function StrategyCards({ mine, staff, profile, onChange }: StrategyCardsProps) {
  return (
    <div className="strategy-groups">
      {SETTING_CARDS.map((card) => {
        const off = offStaff(card, mine, staff);
        return (
          <section key={card.title} className="strategy-card">
            <div className="section-head">
              <span className="eyebrow">{card.title}</span>
              {off > 0 && <span className="strategy-off">{off} off staff</span>}
            </div>
            {card.settings.map((s) => (
              <SettingRow key={s.label} setting={s} mine={settingValue(mine, s)} staff={settingValue(staff, s)} profile={profile} onChange={(v) => onChange(s, v)} />
            ))}
          </section>
        );
      })}
    </div>
  );
}

function SettingRow({
  setting,
  mine,
  staff,
  profile,
  onChange,
}: {
  setting: Setting;
  mine: string;
  staff: string;
  profile: readonly Real[];
  onChange: (value: string) => void;
}) {
  const changed = mine !== staff;
  const note = setting.choices.find((c) => c.value === mine)?.note;
  return (
    <div className={changed ? 'strategy-row changed' : 'strategy-row'}>
      <div className="strategy-row-head">
        <span className="strategy-label">{setting.label}</span>
        <span className="strategy-leans">
          {setting.leans.map((key) => {
            const r = RATING_KEYS.indexOf(key);
            const v = Math.round(profile[r] ?? 0);
            return (
              <span key={key} className="strategy-lean" title={`Rotation ${RATING_LABELS[key]}, by minutes: ${displayRating(v)}`}>
                <span className="faint">{RATING_SHORT_LABELS[r]}</span>
                <span className={`rating ${ratingBand(v)}`}>{displayRating(v)}</span>
              </span>
            );
          })}
        </span>
      </div>
      <SegmentedControl
        label={setting.label}
        value={mine}
        onChange={onChange}
        options={setting.choices.map((c) => ({
          value: c.value,
          label: (
            <>
              {c.label}
              {changed && c.value === staff && (
                <span className="strategy-staff-mark" role="img" aria-label="Staff" title="The staff's call" />
              )}
            </>
          ),
        }))}
      />
      <div className="strategy-note">
        {note && <span className="muted">{note}</span>}
        {changed && <span className="strategy-staff">Staff: {choiceLabel(setting, staff)}</span>}
      </div>
    </div>
  );
}
