// Measures the page for the README: the weight of the site's files as a
// server sends them gzipped, and the time from opening the page to the splash
// (the first frame in which the canvas shows a picture), median of five
// loads in headless Chromium from a local server.
//   node measure.mjs [SITE]
import {readdirSync, readFileSync, statSync} from 'node:fs';
import path from 'node:path';
import {gzipSync} from 'node:zlib';

import {openCourse, serveSite, site} from './support.mjs';

const folder = process.argv[2] || site;
let plain = 0, packed = 0;
for (const name of readdirSync(folder).sort()) {
  const file = path.join(folder, name);
  if (!statSync(file).isFile()) continue;
  const bytes = readFileSync(file);
  const gz = gzipSync(bytes, {level: 9}).length;
  plain += bytes.length;
  packed += gz;
  console.log(`${name}: ${(bytes.length / 1e6).toFixed(2)} MB, gzipped ${(gz / 1e6).toFixed(2)} MB`);
}
console.log(`the page: ${(plain / 1e6).toFixed(2)} MB, gzipped ${(packed / 1e6).toFixed(2)} MB`);

// In the page: the time of the first frame whose canvas centre is not black.
function watchForSplash() {
  const look = () => {
    const c = document.getElementById('canvas');
    if (c && c.width > 0) {
      const p = c.getContext('2d').getImageData(c.width >> 1, c.height >> 1, 1, 1).data;
      if (p[0] | p[1] | p[2]) {
        window.wirskSplashAt = performance.now();
        return;
      }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

const server = await serveSite();
const times = [];
try {
  for (let i = 0; i < 5; ++i) {
    const course = await openCourse(server.url, {beforeLoad: watchForSplash});
    await course.page.waitForFunction(() => window.wirskSplashAt !== undefined, {timeout: 30000});
    times.push(await course.page.evaluate(() => window.wirskSplashAt));
    await course.close();
  }
} finally {
  server.close();
}
times.sort((a, b) => a - b);
console.log(`from opening the page to the splash: ${Math.round(times[2])} ms (median of 5; ${times.map(Math.round).join(', ')})`);
