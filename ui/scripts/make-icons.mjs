// Rasterises the badge into the touch icon and the favicon. Run after changing
// public/app-icon.svg (needs rsvg-convert from Debian's librsvg2-bin); the results are committed.
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const pub = fileURLToPath(new URL('../public/', import.meta.url));
const svg = `${pub}app-icon.svg`;
const png = (size) => execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), svg]);

writeFileSync(`${pub}app-icon.png`, png(192));

// An ICO file may hold PNG images directly: a 6-byte header, one 16-byte entry per image,
// then the images.
const sizes = [16, 32, 48];
const images = sizes.map(png);
const header = Buffer.alloc(6 + 16 * images.length);
header.writeUInt16LE(0, 0);
header.writeUInt16LE(1, 2);
header.writeUInt16LE(images.length, 4);
let offset = header.length;
images.forEach((image, i) => {
  const at = 6 + 16 * i;
  header.writeUInt8(sizes[i], at);
  header.writeUInt8(sizes[i], at + 1);
  header.writeUInt8(0, at + 2);
  header.writeUInt8(0, at + 3);
  header.writeUInt16LE(1, at + 4);
  header.writeUInt16LE(32, at + 6);
  header.writeUInt32LE(image.length, at + 8);
  header.writeUInt32LE(offset, at + 12);
  offset += image.length;
});
writeFileSync(`${pub}favicon.ico`, Buffer.concat([header, ...images]));
