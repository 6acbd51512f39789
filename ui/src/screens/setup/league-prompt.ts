// The request text "Copy AI Helper Prompt" puts on the clipboard: it asks a writing assistant for
// the three universe files, ending with a universe.json template of the default names.
import { DEFAULT_NAMING, NAMING_KEYS } from '../../kit/index.ts';

const template = JSON.stringify(
  { name: 'My League', naming: Object.fromEntries(NAMING_KEYS.map((k) => [k, DEFAULT_NAMING[k]])) },
  null,
  2,
);

export const LEAGUE_PROMPT = [
  "I'm building a custom league for Quillabend: College Basketball, a college basketball management game. Make the three files described below. Reply with each file in its own code block, labeled with its file name, and nothing else.",
  '',
  'MY LEAGUE: [Describe your league here: how many schools, where they are, real or made up, and any conferences you want.]',
  '',
  'FILE 1: conferences.csv',
  'Header row: abbrev,name',
  '- abbrev: a short code for the conference, 10 characters or fewer, unique.',
  "- name: the conference's full name.",
  '',
  'FILE 2: programs.csv',
  'Header row: conference,school,nickname,city,state,lat,lon,prestige,primary,secondary',
  '- conference: an abbrev from conferences.csv.',
  "- school: the school's name. No two schools share a name.",
  '- nickname: the team name, e.g. Otters.',
  '- city, state: where the campus is. State as a two-letter code.',
  "- lat, lon: the campus location in decimal degrees, e.g. 41.878,-87.630. Use the city's real coordinates. Travel, scheduling, and recruiting run on distance, and recruits come from US hometowns, so put every school at a real US location, even a made-up school.",
  "- prestige: 0 to 99, how strong and well known the program is today. Spread it out: about 1 school in 10 above 75, half below 40, a few near 10. Don't bunch schools in the middle.",
  '- primary, secondary: school colors as hex codes, e.g. #1F3A68.',
  '',
  'Rules for both CSV files:',
  '- 8 to 512 schools in all.',
  '- Every conference has at least 4 schools. 8 to 14 per conference plays best, and even numbers schedule cleanest.',
  '- Put double quotes around any value that contains a comma.',
  '- No blank rows and no notes inside the files.',
  '',
  'FILE 3: universe.json',
  "The league's name and the names of its postseason and awards. Keep every key exactly as shown and change only the values, 1 to 100 characters each.",
  template,
].join('\n') + '\n';
