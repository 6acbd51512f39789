// The facilities: each one's level, what it does now, its next level with the cost, and in the
// budget phase the build and renovation offers. Hovering an offer previews its cost in the cash
// panel.
import type { BudgetView, FacilityRow } from '../../api/index.ts';
import { ConfirmButton, DataTable, formatMoney, Icon, MiniBar, Money, Pips, Section, type Column } from '../../kit/index.ts';
import type { FinanceActions } from './FinancesPage.tsx';
import { conditionBadge, FACILITY_TIPS, facilitiesAction, nextEffectText, nowParts } from './finances-model.ts';

export interface FacilityPreview {
  kind: FacilityRow['kind'];
  label: string;
  cost: number;
  level: number | null;
}

interface Props {
  page: BudgetView;
  editable: boolean;
  actions: FinanceActions;
  preview: FacilityPreview | null;
  onPreview: (preview: FacilityPreview | null) => void;
}

function NextLevel({ f }: { f: FacilityRow }) {
  if (f.building) {
    return (
      <div className="cell-name">
        <span>{f.renovating ? 'Renovating' : `Level ${f.building[0]}`}</span>
        <span className="sub">
          {f.renovating ? 'Reopens' : 'Opens'} {f.building[1]}
        </span>
      </div>
    );
  }
  if (!f.next) return <span className="muted">Top level</span>;
  const effect = nextEffectText(f) ?? (f.next.capacity !== null ? `${f.next.capacity.toLocaleString('en-US')} seats` : null);
  return (
    <div className="cell-name">
      <span>{effect ? `L${f.next.level} · ${effect}` : `L${f.next.level}`}</span>
      <span className="sub">Opens {f.next.ready_year}</span>
    </div>
  );
}

function Offers({ f, page, editable, actions, onPreview }: { f: FacilityRow } & Props) {
  if (f.building) return <span className="tag tag-quiet">{f.renovating ? 'Renovating' : 'Building'}</span>;
  if (!editable) return null;
  const busy = actions.running !== null;
  // Hovering or focusing an offer it can pay for shows its cost in the cash panel.
  const hover = (p: FacilityPreview | null) => ({
    onPointerEnter: () => onPreview(p),
    onPointerLeave: () => onPreview(null),
    onFocus: () => onPreview(p),
    onBlur: () => onPreview(null),
  });
  const reno = f.renovation;
  const next = f.next;
  return (
    <div className="facility-offers">
      {reno && (
        <span {...hover(reno.cost <= page.reserves ? { kind: f.kind, label: `${f.label} renovation`, cost: reno.cost, level: null } : null)}>
          <ConfirmButton
            variant="quiet"
            size="sm"
            confirm={`Renovate for ${formatMoney(reno.cost)}`}
            disabled={busy || reno.cost > page.reserves}
            busy={actions.running === `renovate:${f.kind}`}
            title={reno.cost > page.reserves ? `Short ${formatMoney(reno.cost - page.reserves)}` : undefined}
            onConfirm={() => actions.renovate(f)}
          >
            Renovate · {formatMoney(reno.cost)}
          </ConfirmButton>
        </span>
      )}
      {next &&
        (next.cost > page.reserves ? (
          <span className="facility-short">
            <span className="bad num">Short {formatMoney(next.cost - page.reserves)}</span>
            <MiniBar value={(Math.max(0, page.reserves) / next.cost) * 100} width={64} />
          </span>
        ) : (
          <span {...hover({ kind: f.kind, label: `${f.label} L${next.level}`, cost: next.cost, level: next.level })}>
            <ConfirmButton
              size="sm"
              confirm={`Build for ${formatMoney(next.cost)}`}
              disabled={busy}
              busy={actions.running === `build:${f.kind}`}
              onConfirm={() => actions.build(f)}
            >
              <Icon name="build" size={14} />
              Build L{next.level} · {formatMoney(next.cost)}
            </ConfirmButton>
          </span>
        ))}
    </div>
  );
}

export function FinanceFacilities(props: Props) {
  const { page, editable, preview } = props;
  const columns: Column<FacilityRow>[] = [
    {
      key: 'facility',
      label: 'Facility',
      render: (f) => {
        const badge = conditionBadge(f);
        const building = preview?.kind === f.kind && preview.level !== null ? preview.level : undefined;
        return (
          <div className="facility-name">
            <span className="facility-title">
              <strong title={FACILITY_TIPS[f.kind]}>{f.label}</strong>
              {badge && (
                <span className={`fin-badge ${badge.tone}`} title={badge.tip}>
                  {badge.text}
                </span>
              )}
            </span>
            <span className="facility-level">
              <Pips value={f.level} next={building ?? f.building?.[0]} label={f.label} />
              {f.level > 0 && <span className="faint">Since {f.opened_year}</span>}
            </span>
          </div>
        );
      },
    },
    {
      key: 'now',
      label: 'Now',
      render: (f) => {
        const now = nowParts(f, page.current);
        return (
          <div className="cell-name">
            <span>{now.main}</span>
            {now.facts.length > 0 && (
              <span className="sub">
                {now.facts.map((p, i) => (
                  <span key={i} className={p.bad ? 'bad' : undefined}>
                    {i > 0 && ' · '}
                    {p.text}
                  </span>
                ))}
              </span>
            )}
          </div>
        );
      },
    },
    { key: 'upkeep', label: 'Upkeep', align: 'right', hide: 1, render: (f) => <Money value={f.upkeep} /> },
    { key: 'next', label: 'Next level', render: (f) => <NextLevel f={f} /> },
    {
      key: 'cost',
      label: 'Cost',
      align: 'right',
      hide: 2,
      render: (f) => (f.next && !f.building ? <Money value={f.next.cost} /> : <span className="muted">—</span>),
    },
    { key: 'actions', label: '', align: 'right', render: (f) => <Offers f={f} {...props} /> },
  ];
  return (
    <Section label="Facilities" actions={editable ? <span className="num">{facilitiesAction(page.facilities, page.reserves)}</span> : undefined}>
      <div className="facility-table">
        <DataTable
          columns={columns}
          rows={page.facilities}
          rowKey={(f) => f.kind}
          rowClass={(f) => (preview?.kind === f.kind ? 'facility-row previewing' : 'facility-row')}
        />
      </div>
    </Section>
  );
}
