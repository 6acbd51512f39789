// The postseason: the conference tournaments and the national tournament drawn as bracket trees
// from the stored brackets and their games, the user's run through them and his road to the
// title; a finished game's box score opens beside the trees, a coming one's preview in a dialog.
import { useMemo, useState } from 'react';

import { commandClient, type BracketView, type GameState, type Rules } from '../../api/index.ts';
import {
  applyNaming,
  bracketSize,
  ConferenceLink,
  EmptyState,
  InfoTip,
  Loaded,
  PageHeader,
  SchoolDot,
  Section,
  SegmentedControl,
  useViewData,
} from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { BoxScorePanel } from '../game/BoxScorePanel.tsx';
import {
  allCards,
  buildNational,
  buildTree,
  conferenceRoundLabels,
  liveRound,
  openingRoundLabel,
  regionRoundLabels,
  semifinalLabel,
  shortRoundLabel,
  titleGameLabel,
  userPath,
  type Card,
  type NationalTree,
} from './bracket-tree.ts';
import { BracketContext, CardView, Crown, Rail, TreeNode, ZoomedScroll, type BracketScope } from './BracketTree.tsx';
import {
  bracketChoices,
  conferencePicker,
  defaultBracketChoice,
  regionChoice,
  runStatus,
  shortBracketName,
  shownBracketChoice,
  shownConference,
  teamsLeft,
  yourRun,
  type BracketChoice,
} from './postseason-model.ts';
import { bracketTip, conferenceTip, nationalTip, type RulesTip } from './postseason-texts.ts';

type Tournament = 'conference' | 'national';

function RulesInfo({ tip }: { tip: RulesTip }) {
  return (
    <InfoTip label={`${tip.title} rules`} title={tip.title}>
      <span className="eyebrow">Format</span>
      <ul>
        {tip.format.map((t) => (
          <li key={t}>{t}</li>
        ))}
      </ul>
      <span className="eyebrow">Stakes</span>
      <ul>
        {tip.stakes.map((t) => (
          <li key={t}>{t}</li>
        ))}
      </ul>
    </InfoTip>
  );
}

export function PostseasonPage({ eyebrow, actions, version, programId, game }: ViewProps) {
  // Everything the trees show is asked at once: a row's tooltip names its record and the crown
  // its nickname, so nothing is drawn before all of it is in.
  const loaded = useViewData(
    () =>
      Promise.all([commandClient.brackets(), commandClient.leagueRules(), commandClient.standings(), commandClient.listPrograms()]).then(
        ([brackets, rules, standings, programs]) => ({ brackets, rules, standings, programs }),
      ),
    [version, programId],
  );
  return (
    <>
      <PageHeader eyebrow={eyebrow} title="Postseason">
        {actions}
      </PageHeader>
      <Loaded state={loaded}>
        {(data) =>
          data.brackets.length === 0 ? (
            <EmptyState title="Postseason not started" />
          ) : (
            <Postseason
              brackets={data.brackets}
              rules={data.rules}
              standings={data.standings}
              programs={data.programs}
              programId={programId}
              game={game}
              version={version}
            />
          )
        }
      </Loaded>
    </>
  );
}

interface PostseasonProps {
  brackets: BracketView[];
  rules: Rules;
  standings: Awaited<ReturnType<typeof commandClient.standings>>;
  programs: Awaited<ReturnType<typeof commandClient.listPrograms>>;
  programId: number;
  game: GameState;
  version: number;
}

function Postseason({ brackets, rules, standings, programs, programId, game, version }: PostseasonProps) {
  const national = useMemo(() => buildNational(brackets), [brackets]);
  const conferences = brackets.filter((b) => b.stage === 'conference');
  const records = useMemo(() => new Map(standings.flatMap((c) => c.rows.map((r) => [r.program_id, `${r.w}-${r.l}`] as const))), [standings]);
  const nicknames = useMemo(() => new Map(programs.map((p) => [p.id, p.nickname])), [programs]);
  const userConference = standings.find((c) => c.rows.some((r) => r.program_id === programId))?.abbrev ?? null;

  const [tournament, setTournament] = useState<Tournament | null>(null);
  const [choice, setChoice] = useState<BracketChoice | null>(null);
  const [chosenConf, setChosenConf] = useState<number | null>(null);
  const [hover, setHover] = useState<number | null>(null);
  const [box, setBox] = useState<number | null>(null);

  const shownTournament: Tournament = national && tournament !== 'conference' ? 'national' : conferences.length > 0 ? 'conference' : 'national';
  const fallback = defaultBracketChoice(brackets, programId, game.standing);
  const shownChoice = national ? shownBracketChoice(choice, fallback, national) : 'full';
  const conference = shownConference(brackets, chosenConf, programId, userConference);

  // The trees in view, for the user's road and the live round.
  const conferenceRoot = useMemo(() => (conference ? buildTree(conference) : null), [conference]);
  const cards: Card[] = useMemo(() => {
    if (shownTournament === 'conference') return allCards(conferenceRoot);
    if (!national) return [];
    return national.title ? allCards(national.title) : national.regions.flatMap((r) => allCards(r.root));
  }, [shownTournament, national, conferenceRoot]);
  const path = useMemo(() => userPath(cards, programId), [cards, programId]);

  const goTo = (b: BracketView) => {
    if (b.stage === 'conference') {
      setTournament('conference');
      setChosenConf(b.id);
    } else {
      setTournament('national');
      setChoice(b.stage === 'final_four' ? 'semis' : regionChoice(b));
    }
  };

  const compact = shownTournament === 'national' && shownChoice === 'full';
  const scope: BracketScope = {
    programId,
    records,
    nicknames,
    path,
    hover,
    setHover,
    openBox: setBox,
    compact,
    zoom: compact ? (region) => setChoice(regionChoice(region)) : undefined,
  };

  const tournaments = [
    ...(conferences.length > 0 ? [{ value: 'conference' as const, label: 'Conference tournaments' }] : []),
    ...(national ? [{ value: 'national' as const, label: applyNaming('National Tournament') }] : []),
  ];

  return (
    <BracketContext.Provider value={scope}>
      <div className={box !== null ? 'postseason with-box' : 'postseason'}>
        <div className="ps-main">
          <div className="ps-toolbar">
            <SegmentedControl<Tournament> label="Tournament" value={shownTournament} onChange={setTournament} options={tournaments} />
            <RulesInfo tip={shownTournament === 'national' ? nationalTip(rules) : conferenceTip(rules)} />
            {shownTournament === 'national' && national && (
              <SegmentedControl<BracketChoice> label="Bracket view" size="sm" value={shownChoice} onChange={setChoice} options={bracketChoices(national)} />
            )}
          </div>
          <YourRun brackets={brackets} programId={programId} standing={game.standing} onPick={goTo} />
          {shownTournament === 'national' && national ? (
            <NationalView tree={national} choice={shownChoice} cards={cards} rules={rules} onZoom={setChoice} />
          ) : (
            conference &&
            conferenceRoot && (
              <ConferenceView
                brackets={conferencePicker(brackets, userConference)}
                shown={conference}
                root={conferenceRoot}
                cards={cards}
                rules={rules}
                userConference={userConference}
                onPick={setChosenConf}
              />
            )
          )}
        </div>
        {box !== null && <BoxScorePanel gameId={box} version={version} programId={programId} onClose={() => setBox(null)} />}
      </div>
    </BracketContext.Provider>
  );
}

function YourRun({ brackets, programId, standing, onPick }: { brackets: BracketView[]; programId: number; standing: string | null; onPick: (b: BracketView) => void }) {
  const entries = yourRun(brackets, programId);
  const status = runStatus(standing);
  return (
    <div className="ps-run" role="group" aria-label="Your run">
      <span className="eyebrow">Your run</span>
      <b className={status.tone}>{status.text}</b>
      {entries.length === 0 ? (
        <span className="faint">No tournament berth</span>
      ) : (
        entries.map((e) => (
          <button key={e.bracket.id} type="button" className="ps-run-entry" onClick={() => onPick(e.bracket)}>
            <span>{e.bracket.name}</span> <span className="faint num">{e.text}</span>
          </button>
        ))
      )}
    </div>
  );
}

function regionRail(size: number, withPlayIns: boolean) {
  const labels = regionRoundLabels(size).map((label, i) => ({ round: i + 1, label, short: shortRoundLabel(label) }));
  const opening = openingRoundLabel();
  return [...(withPlayIns ? [{ round: 0, label: opening, short: shortRoundLabel(opening) }] : []), ...labels];
}

function NationalView({
  tree,
  choice,
  cards,
  rules,
  onZoom,
}: {
  tree: NationalTree;
  choice: BracketChoice;
  cards: Card[];
  rules: Rules;
  onZoom: (c: BracketChoice) => void;
}) {
  const live = liveRound(cards);
  const semi = semifinalLabel();
  const title = titleGameLabel();
  if (choice === 'semis' && tree.title) {
    return (
      <Section label={tree.finalFour?.name ?? semi} actions={tree.finalFour && <RulesInfo tip={bracketTip(tree.finalFour, rules)} />}>
        <ZoomedScroll columns={3}>
          <Rail labels={[{ round: tree.depth + 1, label: semi }, { round: tree.depth + 2, label: title }]} live={live} />
          <div className="bk-tree">
            <TreeNode card={tree.title} stopAt={tree.depth + 1} />
            <Crown root={tree.title} />
          </div>
        </ZoomedScroll>
      </Section>
    );
  }
  if (choice.startsWith('region:')) {
    const number = Number(choice.slice('region:'.length));
    const region = tree.regions.find((r) => r.bracket.number === number);
    if (region) {
      const withPlayIns = region.playIns.length > 0;
      const rail = regionRail(region.size, withPlayIns);
      return (
        <Section label={region.bracket.name} actions={<RulesInfo tip={bracketTip(region.bracket, rules)} />}>
          <ZoomedScroll columns={rail.length}>
            <Rail labels={rail} live={live} />
            <div className="bk-tree">
              <TreeNode card={region.root} playInColumn={withPlayIns} />
            </div>
          </ZoomedScroll>
        </Section>
      );
    }
  }
  // The full bracket: undecided play-ins first, then the two halves about the title game.
  const open = tree.playIns.filter((c) => !c.settled);
  const regionSizeShown = tree.regions[0]?.size ?? 2;
  const halfRail = [
    ...regionRoundLabels(regionSizeShown).map((label, i) => ({ round: i + 1, label, short: shortRoundLabel(label) })),
    ...(tree.semis ? [{ round: tree.depth + 1, label: semi, short: shortRoundLabel(semi) }] : []),
  ];
  return (
    <div className="bk-full">
      {open.length > 0 && (
        <Section label={openingRoundLabel()}>
          <div className="bk-playins">
            {open.map((c) => {
              const region = tree.regions.find((r) => r.playIns.includes(c));
              const name = c.bracket.name.includes(' · ') ? c.bracket.name.split(' · ').slice(1).join(' · ') : c.bracket.name;
              return (
                <div key={c.key} className="bk-playin">
                  <button type="button" className="bk-zoom" onClick={() => region && onZoom(regionChoice(region.bracket))}>
                    {name}
                  </button>
                  <CardView card={c} />
                </div>
              );
            })}
          </div>
        </Section>
      )}
      <div className="bk-scroll">
        {tree.semis && tree.title ? (
          <div className="bk-halves">
            <div className="bk-half">
              <Rail labels={halfRail} live={live} />
              <TreeNode card={tree.semis[0]} />
            </div>
            <div className="bk-center">
              <Rail labels={[{ round: tree.depth + 2, label: title, short: shortRoundLabel(title) }]} live={live} />
              <Crown root={tree.title} />
              <CardView card={tree.title} />
            </div>
            <div className="bk-half">
              <Rail labels={halfRail} live={live} mirrored />
              <TreeNode card={tree.semis[1]} mirrored />
            </div>
          </div>
        ) : (
          <div className="bk-regions">
            {tree.regions.map((r) => (
              <div key={r.bracket.id} className="bk-half">
                <Rail labels={regionRail(r.size, false)} live={live} />
                <TreeNode card={r.root} />
              </div>
            ))}
          </div>
        )}
      </div>
    </div>
  );
}

function ConferenceView({
  brackets,
  shown,
  root,
  cards,
  rules,
  userConference,
  onPick,
}: {
  brackets: BracketView[];
  shown: BracketView;
  root: Card;
  cards: Card[];
  rules: Rules;
  userConference: string | null;
  onPick: (id: number) => void;
}) {
  const rounds = Math.log2(bracketSize(shown.teams.length));
  const labels = conferenceRoundLabels(rounds).map((label, round) => ({ round, label }));
  return (
    <div className="ps-conference">
      {brackets.length > 1 && (
        <div className="ps-picker" role="group" aria-label="Conference tournament">
          {brackets.map((b) => {
            const yours = shortBracketName(b) === userConference;
            return (
              <button
                key={b.id}
                type="button"
                aria-pressed={b.id === shown.id}
                title={`${b.name}${yours ? ' · Yours' : ''}`}
                onClick={() => onPick(b.id)}
                className={yours ? 'yours' : undefined}
              >
                <span>{shortBracketName(b)}</span>
                {b.champion_id !== null ? <SchoolDot id={b.champion_id} /> : <span className="faint num">{teamsLeft(b)} left</span>}
              </button>
            );
          })}
        </div>
      )}
      <Section
        label={
          <>
            {shown.name} <RulesInfo tip={bracketTip(shown, rules)} />
          </>
        }
        actions={<ConferenceLink conferenceId={shown.number}>Conference page</ConferenceLink>}
      >
        <ZoomedScroll columns={labels.length + 1}>
          <Rail labels={labels} live={liveRound(cards)} />
          <div className="bk-tree">
            <TreeNode card={root} />
            <Crown root={root} />
          </div>
        </ZoomedScroll>
      </Section>
    </div>
  );
}
