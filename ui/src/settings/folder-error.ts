// Opening a folder fails where no file manager can be started. The game's opener then names the
// folder at the end of its error, so the user can be told where to go instead of the raw text.
const NAMED_FOLDER = /\(folder: (.+)\)$/s;

export function folderError(error: unknown): unknown {
  if (typeof error !== 'string') return error;
  const named = NAMED_FOLDER.exec(error);
  return named ? `Open the folder yourself: ${named[1]}` : error;
}
