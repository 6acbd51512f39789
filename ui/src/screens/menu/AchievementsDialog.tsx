// Every achievement across all saves, unlocked or not.
import { commandClient, type Unlock } from '../../api/index.ts';
import { formatMediumDate, Icon, Loaded, Modal, useViewData } from '../../kit/index.ts';

export function AchievementsDialog({ onClose }: { onClose: () => void }) {
  const achievements = useViewData<Unlock[]>(commandClient.achievements, []);
  const data = achievements.data;
  const unlocked = data?.filter((a) => a.unlocked !== null).length ?? 0;
  const total = data?.length ?? 0;
  return (
    <Modal label="Achievements" onClose={onClose} className="achievements-dialog">
      <div className="achievements-head">
        <h2 className="title">Achievements</h2>
        {data && (
          <span className="num">
            {unlocked} of {total}
          </span>
        )}
      </div>
      <div className="progress" role="meter" aria-label="Unlocked" aria-valuemin={0} aria-valuemax={total} aria-valuenow={unlocked}>
        <span style={{ width: `${total > 0 ? (unlocked / total) * 100 : 0}%` }} />
      </div>
      <Loaded state={achievements} rows={6}>
        {(list) => (
          <ul className="achievements">
            {list.map((a) => (
              <li key={a.id} className={a.unlocked !== null ? 'ach-row unlocked' : 'ach-row'}>
                <Icon name={a.unlocked !== null ? 'medal' : 'check'} size={20} />
                <span>
                  <b>{a.name}</b>
                  <span className="muted">{a.description}</span>
                </span>
                <span className="faint">{a.unlocked !== null ? formatMediumDate(a.unlocked) : ''}</span>
              </li>
            ))}
          </ul>
        )}
      </Loaded>
    </Modal>
  );
}
