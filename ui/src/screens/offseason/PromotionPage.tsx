// Promotion and relegation: where the user's program goes (or that it stays), and every tier's
// programs moving up and down at Budget.
import type { ReactNode } from 'react';

import { commandClient, type Promotions, type TierMover } from '../../api/index.ts';
import { ConferenceLink, ProgramLink, Section, useViewData } from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { moverLine, moverPlace, promotionHero } from './conference-summary-model.ts';
import { ReviewStepPage } from './ReviewStepPage.tsx';

function Movers({ movers, up, programId }: { movers: readonly TierMover[]; up: boolean; programId: number }): ReactNode {
  if (movers.length === 0) return <span className="faint">—</span>;
  return (
    <ul className="promo-movers">
      {movers.map((m) => (
        <li key={m.program_id} className={m.program_id === programId ? 'mine' : undefined}>
          <span className={up ? 'good' : 'bad'} aria-label={up ? 'Promoted' : 'Relegated'}>
            {up ? '↑' : '↓'}
          </span>
          <ProgramLink id={m.program_id}>{m.school}</ProgramLink>
          <span className="faint num">{moverLine(m)}</span>
        </li>
      ))}
    </ul>
  );
}

function Board({ promotions, programId }: { promotions: Promotions; programId: number }) {
  const moves = promotions.tiers.reduce((n, t) => n + t.promoted.length + t.relegated.length, 0);
  const m = promotions.moving;
  return (
    <Section label="Moves" count={moves}>
      <p className="faint promo-note">
        Top {m} of each tier go up, bottom {m} go down. Conference record, then NET. Moves take effect at Budget.
      </p>
      <div className="promo-board" role="table" aria-label="Promotion and relegation">
        <div className="promo-head" role="row">
          <span role="columnheader">Tier</span>
          <span role="columnheader">Promoted</span>
          <span role="columnheader">Relegated</span>
        </div>
        {promotions.tiers.map((t) => (
          <div key={t.conference_id} role="row" className={t.conference_id === promotions.home ? 'promo-row mine' : 'promo-row'}>
            <span role="cell" className="promo-tier">
              <ConferenceLink conference={t.abbrev} conferenceId={t.conference_id}>
                {t.name}
              </ConferenceLink>
            </span>
            <span role="cell">
              <Movers movers={t.promoted} up programId={programId} />
            </span>
            <span role="cell">
              <Movers movers={t.relegated} up={false} programId={programId} />
            </span>
          </div>
        ))}
      </div>
    </Section>
  );
}

export function PromotionPage({ programId, eyebrow, actions, version, game }: ViewProps) {
  const year = game.year;
  const state = useViewData(() => commandClient.promotions(programId), [programId, year, version]);
  return (
    <ReviewStepPage title="Promotion & Relegation" eyebrow={eyebrow} actions={actions} state={state}>
      {(promotions) => {
        const hero = promotionHero(promotions, programId);
        return (
          <div className="conf-summary">
            {hero && (
              <section className={`rv-card promo-hero ${hero.tone ?? ''}`} aria-label="Your tier">
                <span className="eyebrow">
                  {year} · {hero.tier.name}
                </span>
                <span className="promo-headline">{hero.headline}</span>
                {hero.mover && <span className="num">{moverPlace(hero.mover, hero.tier.abbrev)}</span>}
              </section>
            )}
            <Board promotions={promotions} programId={programId} />
          </div>
        );
      }}
    </ReviewStepPage>
  );
}
