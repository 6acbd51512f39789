// Preseason training: the staff's picks spent one rating of one player at a time, with the
// roster's ratings and what each pick gained.
import { useState } from 'react';

import { commandClient, type RosterPlayer, type TrainingPicks } from '../../api/index.ts';
import {
  Button,
  DataTable,
  DetailPane,
  EmptyState,
  ErrorLine,
  Loaded,
  Meter,
  PageHeader,
  Rating,
  RATING_SHORT_LABELS,
  RatingTileGroups,
  Section,
  StatTile,
  TileGrid,
  useAction,
  useToast,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { PlayerCard } from '../players/PlayerCard.tsx';
import { ROSTER_COLUMNS } from '../players/roster-columns.tsx';
import { RATING_GROUPS } from '../players/player-facts.ts';
import { chosenOrFirst, picksOf, ratingIndex, signedGain, trainButton, TRAINING_LABELS, trainingTiles, trainToast } from './turnover-model.ts';

const base = (key: string) => ROSTER_COLUMNS.find((c) => c.key === key)!;
const groupOf = (i: number) => RATING_GROUPS.find((g) => g.items.includes(i))!.label;

function trainingColumns(training: TrainingPicks): Column<RosterPlayer>[] {
  const gains = (p: RosterPlayer) => picksOf(training, p.id);
  const sum = (p: RosterPlayer) => gains(p).reduce((a, x) => a + x.gain, 0);
  return [
    base('pos'),
    base('name'),
    base('yr'),
    base('ovr'),
    base('pot'),
    {
      key: 'trained',
      label: 'Trained',
      hide: 2,
      render: (p) => <span className="muted">{gains(p).map((x) => `${x.rating} ${signedGain(x.gain)}`).join(', ')}</span>,
      sort: (p) => gains(p).length,
    },
    {
      key: 'gain',
      label: 'Gain',
      title: 'Rating points gained from training this preseason',
      align: 'right',
      render: (p) => (gains(p).length ? <span className={`num ${sum(p) > 0 ? 'good' : ''}`}>{signedGain(sum(p))}</span> : <span className="muted">—</span>),
      sort: (p) => (gains(p).length ? sum(p) : null),
    },
    ...TRAINING_LABELS.map(
      (label, i): Column<RosterPlayer> => ({
        key: `r${i}`,
        label: RATING_SHORT_LABELS[i]!,
        title: label,
        group: groupOf(i),
        align: 'right',
        hide: 1,
        render: (p) => {
          const pick = gains(p).find((x) => ratingIndex(x.rating) === i);
          return (
            <span className={pick ? 'trained-cell' : undefined} title={pick ? `${label} trained ${signedGain(pick.gain)}` : undefined}>
              <Rating value={p.ratings[i] ?? null} />
            </span>
          );
        },
        sort: (p) => p.ratings[i] ?? null,
      }),
    ),
  ];
}

export function TrainingPage({ eyebrow, actions, version, roster, onChanged }: ViewProps) {
  const state = useViewData(() => commandClient.training(), [version]);
  const [clicked, setClicked] = useState<number | null>(null);
  const [chosen, setChosen] = useState<number | null>(null);
  const action = useAction();
  const toast = useToast();

  const training = state.data;
  const players = (roster?.players ?? []).filter((p) => p.class !== 'IN');
  const selected = chosenOrFirst(players, clicked);
  const left = training ? Math.max(0, training.max - training.used) : 0;

  const select = (p: RosterPlayer) => {
    if (p.id !== selected?.id) setChosen(null);
    action.clearError();
    setClicked(p.id);
  };

  const train = async (p: RosterPlayer, index: number) => {
    const gain = await action.run(() => commandClient.train(p.id, index));
    if (gain === undefined) return;
    toast(trainToast(TRAINING_LABELS[index]!, gain, `${p.first_name} ${p.last_name}`));
    setChosen(null);
    onChanged();
  };

  const mine = training && selected ? picksOf(training, selected.id) : [];
  const gained = mine.reduce((a, x) => a + x.gain, 0);

  return (
    <>
      <PageHeader eyebrow={eyebrow} title="Training">
        {actions}
      </PageHeader>
      <Loaded state={{ data: roster === null ? undefined : training && { training, roster }, error: state.error }}>
        {({ training, roster }) => (
            <div className="view-split roster-layout">
              <div className="roster-main">
                <TileGrid columns={4} dense>
                  {trainingTiles(training, players.length).map((t) => (
                    <StatTile key={t.label} label={t.label} value={t.value} sub={t.sub} numeric />
                  ))}
                </TileGrid>
                <Meter label="Training picks" value={training.used} max={training.max} ticks />
                <DataTable
                  className="turnover-table training-table"
                  columns={trainingColumns(training)}
                  rows={players}
                  rowKey={(p) => p.id}
                  defaultSort={{ key: 'pos', desc: false }}
                  selectedKey={selected?.id ?? null}
                  onSelect={select}
                  focusOnSelect
                />
              </div>
              {selected ? (
                <PlayerCard
                  player={selected}
                  program={roster.program}
                  ratings={false}
                  foot={
                    <div className="train-foot">
                      <span className="muted">
                        {left} of {training.max} picks left
                      </span>
                      <Button
                        variant="primary"
                        size="lg"
                        busy={action.busy}
                        disabled={left <= 0 || chosen === null}
                        onClick={() => chosen !== null && void train(selected, chosen)}
                      >
                        {trainButton(left, chosen)}
                      </Button>
                      <ErrorLine error={action.error} />
                    </div>
                  }
                >
                  <TileGrid columns={2} dense>
                    <StatTile label="Picks used" value={mine.length} numeric />
                    <StatTile label="Gained" value={signedGain(gained)} numeric />
                  </TileGrid>
                  <Section label="Train">
                    <div className="train-ratings">
                      <RatingTileGroups
                        groups={RATING_GROUPS}
                        labels={TRAINING_LABELS}
                        names={TRAINING_LABELS}
                        values={selected.ratings}
                        selected={chosen}
                        disabled={action.busy || left <= 0}
                        onPick={(i) => setChosen((c) => (c === i ? null : i))}
                        done={(i) => mine.find((x) => ratingIndex(x.rating) === i)?.gain}
                      />
                    </div>
                  </Section>
                </PlayerCard>
              ) : (
                <DetailPane>
                  <EmptyState title="No players" />
                </DetailPane>
              )}
            </div>
        )}
      </Loaded>
    </>
  );
}
