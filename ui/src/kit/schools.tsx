// Schools and their colours: a lookup of the programs in view, swatches, scopes that carry a
// school's team properties, the user's own colours on the root, and links to program pages.
import { createContext, useContext, useEffect, useMemo, type ReactNode } from 'react';

import { SchoolSwatch } from './basics.tsx';
import { teamColorVars, type SchoolColors } from './team-colors.ts';

export interface SchoolEntry {
  id: number;
  colors: SchoolColors;
}

const SchoolsContext = createContext<ReadonlyMap<number, SchoolEntry>>(new Map());

export function SchoolsProvider({ schools, children }: { schools: readonly SchoolEntry[]; children: ReactNode }) {
  const map = useMemo(() => new Map(schools.map((s) => [s.id, s])), [schools]);
  return <SchoolsContext.Provider value={map}>{children}</SchoolsContext.Provider>;
}

// Draws one school in other colours than its own inside a part of a view (two schools in play
// whose colours would run together).
export function SchoolRecolor({ id, colors, children }: { id: number; colors: SchoolColors | null; children: ReactNode }) {
  const outer = useContext(SchoolsContext);
  const primary = colors?.primary;
  const secondary = colors?.secondary;
  const map = useMemo(() => {
    if (primary === undefined || secondary === undefined) return outer;
    const next = new Map(outer);
    next.set(id, { id, colors: { primary, secondary } });
    return next;
  }, [outer, id, primary, secondary]);
  return <SchoolsContext.Provider value={map}>{children}</SchoolsContext.Provider>;
}

export function useSchool(id: number | null | undefined): (SchoolEntry & { vars: ReturnType<typeof teamColorVars> }) | null {
  const map = useContext(SchoolsContext);
  const entry = id === null || id === undefined ? undefined : map.get(id);
  return entry ? { ...entry, vars: teamColorVars(entry.colors.primary, entry.colors.secondary) } : null;
}

export function SchoolDot({ id }: { id: number }) {
  const school = useSchool(id);
  return school ? <SchoolSwatch colors={school.colors} size="sm" /> : null;
}

export function SchoolScope({ colors, children, className }: { colors: SchoolColors; children: ReactNode; className?: string }) {
  return (
    <div
      className={className ? `school-scope ${className}` : 'school-scope'}
      style={teamColorVars(colors.primary, colors.secondary)}
    >
      {children}
    </div>
  );
}

const TEAM_PROPERTIES = ['--team', '--team-ink', '--team-mark', '--team-accent', '--team-accent-ink'] as const;

// The user's school tints the whole page while the calling view is shown.
export function useTeamColors(colors: SchoolColors | null | undefined): void {
  const key = colors ? `${colors.primary}/${colors.secondary}` : '';
  useEffect(() => {
    if (!key) return;
    const [primary = '', secondary = ''] = key.split('/');
    const root = document.documentElement.style;
    const vars = teamColorVars(primary, secondary);
    for (const p of TEAM_PROPERTIES) root.setProperty(p, vars[p]);
    return () => {
      for (const p of TEAM_PROPERTIES) root.removeProperty(p);
    };
  }, [key]);
}

// What the in-game shell offers to links inside views; outside the shell links are plain text.
export interface ShellLinks {
  openProgram?: (id: number) => void;
  openConference?: (target: { id?: number; abbrev?: string }) => void;
}

export const ShellLinksContext = createContext<ShellLinks>({});

export function ProgramLink({ id, bare, children }: { id: number; bare?: boolean; children: ReactNode }) {
  const { openProgram } = useContext(ShellLinksContext);
  return (
    <button
      type="button"
      className="player-link"
      onClick={(e) => {
        e.stopPropagation();
        openProgram?.(id);
      }}
    >
      {!bare && <SchoolDot id={id} />}
      {children}
    </button>
  );
}

export function ConferenceLink({
  conference,
  conferenceId,
  children,
}: {
  conference?: string;
  conferenceId?: number;
  children?: ReactNode;
}) {
  const { openConference } = useContext(ShellLinksContext);
  const text = children ?? conference ?? 'Conference page';
  if (!openConference || (conference === undefined && conferenceId === undefined)) return <>{children ?? conference}</>;
  return (
    <button
      type="button"
      className="player-link"
      title={conference ? `View ${conference} conference` : 'View conference'}
      onClick={(e) => {
        e.stopPropagation();
        openConference(conferenceId !== undefined ? { id: conferenceId } : { abbrev: conference });
      }}
    >
      {text}
    </button>
  );
}
