// Finishes a built site folder: copies the manifest and the app icons beside index.html and writes the
// service worker with the list of every file and a version hash of their contents.
//   node webpage/make-site.mjs SITE_DIR ICON_DIR
// ICON_DIR holds the content generator's 192.png and 512.png (assets/appicon/).
import {createHash} from 'node:crypto';
import {copyFileSync, existsSync, readFileSync, readdirSync, writeFileSync} from 'node:fs';
import {dirname, join, relative, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const kHere = dirname(fileURLToPath(import.meta.url));
const kWorker = 'sw.js';

// Every file under dir, as site-relative URLs with forward slashes, sorted; dot files are left out.
export function ListSite(dir) {
  const files = [];
  const walk = (at) => {
    for (const entry of readdirSync(at, {withFileTypes: true})) {
      if (entry.name.startsWith('.')) continue;
      const path = join(at, entry.name);
      if (entry.isDirectory()) walk(path);
      else if (entry.isFile()) files.push(relative(dir, path).split(sep).join('/'));
    }
  };
  walk(dir);
  return files.sort();
}

// A hash of the names and contents of files: equal sites give equal versions, any change another one.
export function SiteVersion(dir, files) {
  const hash = createHash('sha256');
  for (const file of files) {
    hash.update(file + '\0');
    hash.update(createHash('sha256').update(readFileSync(join(dir, file))).digest());
  }
  return hash.digest('hex').slice(0, 16);
}

// Writes manifest, icons and worker into site; returns {version, files} of the worker's list.
export function FinishSite(site, iconDir) {
  if (!existsSync(join(site, 'index.html'))) throw new Error(`no index.html in ${site}`);
  copyFileSync(join(kHere, 'manifest.webmanifest'), join(site, 'manifest.webmanifest'));
  for (const size of [192, 512]) copyFileSync(join(iconDir, `${size}.png`), join(site, `icon-${size}.png`));
  const files = ListSite(site).filter((f) => f !== kWorker);
  const version = SiteVersion(site, files);
  // The page is asked for as the folder too ("./", "./?scene=Gameplay").
  const list = ['./', ...files];
  const worker = readFileSync(join(kHere, kWorker), 'utf8')
    .replace("'__CM_VERSION__'", JSON.stringify(version))
    .replace('__CM_FILES__', JSON.stringify(list, null, 1));
  writeFileSync(join(site, kWorker), worker);
  return {version, files: list};
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, iconDir] = process.argv.slice(2);
  if (!site || !iconDir) {
    console.error('usage: node webpage/make-site.mjs SITE_DIR ICON_DIR');
    process.exit(2);
  }
  try {
    const {version, files} = FinishSite(site, iconDir);
    console.log(`site ${site}: ${files.length} files cached offline, version ${version}`);
  } catch (err) {
    console.error(`make-site: ${err.message}`);
    process.exit(1);
  }
}
