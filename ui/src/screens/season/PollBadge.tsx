// A poll rank beside a school, shown only for the top 25.

export function PollBadge({ rank }: { rank: number | null | undefined }) {
  if (rank === null || rank === undefined || rank > 25) return null;
  return (
    <span className="poll-badge num" title={`No. ${rank} in the poll`}>
      {rank}
    </span>
  );
}
