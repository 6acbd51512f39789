// The court behind the menu: hardwood boards and the lines of a full court, 940 by 500.
import { useId } from 'react';

const line = { fill: 'none', stroke: 'var(--court-lines)', strokeWidth: 2 } as const;

// One end of the court, drawn for the left and mirrored for the right.
function End() {
  return (
    <g>
      <rect x={10} y={190} width={190} height={120} style={line} />
      <circle cx={200} cy={250} r={60} style={line} />
      <path d="M10 35 H53 A215 215 0 0 1 53 465 H10" style={line} />
      <line x1={40} y1={220} x2={40} y2={280} style={line} />
      <circle cx={53} cy={250} r={8} style={line} />
    </g>
  );
}

export function CourtArt() {
  const id = useId().replace(/[^a-zA-Z0-9_-]/g, '');
  return (
    <svg className="menu-field" viewBox="0 0 940 500" preserveAspectRatio="xMidYMid slice" aria-hidden="true">
      <defs>
        <pattern id={`${id}-boards`} width={100} height={22} patternUnits="userSpaceOnUse">
          <rect width={100} height={22} style={{ fill: 'var(--court-floor)' }} />
          <path d="M0 0.5 H100 M0.5 0 V22" style={{ stroke: 'var(--court-ink)', strokeOpacity: 0.18, strokeWidth: 1 }} />
        </pattern>
      </defs>
      <rect width={940} height={500} fill={`url(#${id}-boards)`} />
      <rect x={10} y={10} width={920} height={480} style={line} />
      <line x1={470} y1={10} x2={470} y2={490} style={line} />
      <circle cx={470} cy={250} r={60} style={line} />
      <End />
      <g transform="translate(940 0) scale(-1 1)">
        <End />
      </g>
    </svg>
  );
}
