// A school in the history tables: a link to its page, marked when it is the user's program.
import { ProgramLink } from '../../kit/index.ts';

export function SchoolCell({ id, school, mine, bare }: { id: number; school: string; mine: boolean; bare?: boolean }) {
  return (
    <span className={mine ? 'school-cell mine' : 'school-cell'}>
      <ProgramLink id={id} bare={bare}>
        {school}
      </ProgramLink>
    </span>
  );
}
