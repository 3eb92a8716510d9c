// What the browser build's tests share: the site served by Python's
// http.server on 127.0.0.1 with no extra headers, headless Chromium (Debian's,
// through puppeteer-core, which downloads no browser), the page's audio output
// recorded where it leaves for the speakers, and the canvas read back as the
// course's 800 x 600 desktop.
import {spawn, execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {PNG} from 'pngjs';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, '..', '..');

export const site = process.env.WIRSK_WEB_SITE || path.join(source, 'build', 'web', 'site');
// The desktop build's headless pictures of the screens (the docs_screens tool writes them).
export const referenceScreens = process.env.WIRSK_REFERENCE_SCREENS || path.join(source, 'docs', 'screens');
export const kDesktop = {width: 800, height: 600};

function findChromium() {
  if (process.env.WIRSK_CHROMIUM) return process.env.WIRSK_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium on PATH: tools/install-deps --web installs Debian\'s chromium');
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function waitForServer(url, server, deadlineMs) {
  const end = Date.now() + deadlineMs;
  while (Date.now() < end) {
    if (server.exitCode !== null) throw new Error(`http.server ended with status ${server.exitCode}`);
    try {
      const response = await fetch(url);
      if (response.ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`http.server did not answer at ${url}`);
}

// Serves the site folder as any plain static server would.
export async function serveSite() {
  if (!existsSync(path.join(site, 'index.html')))
    throw new Error(`${site}/index.html is missing: build the web preset first (cmake --build --preset web)`);
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', site],
                       {stdio: 'ignore'});
  const url = `http://127.0.0.1:${port}/`;
  await waitForServer(url, server, 10000);
  return {url, close: () => server.kill()};
}

// Records, in the page, what every audio node sends to the speakers: the
// loudness of each block of 1024 frames and the page time it was heard at.
//
// A browser lets a page's audio context run only from the user's first click
// or key on; headless Chromium lets it run at once. So a context made before
// the first gesture is suspended here at once, as a person's browser does.
function recordAudioOutput() {
  let gesture = false;
  for (const type of ['mousedown', 'pointerdown', 'keydown', 'touchstart'])
    window.addEventListener(type, () => { gesture = true; }, {capture: true});
  const Native = window.AudioContext;
  window.AudioContext = class extends Native {
    constructor(...options) {
      super(...options);
      if (!gesture) this.suspend();
    }
  };
  window.webkitAudioContext = window.AudioContext;
  const connect = AudioNode.prototype.connect;
  const heard = [];
  window.wirskHeard = heard;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode && !this.wirskTapped) {
      this.wirskTapped = true;
      const tap = this.context.createScriptProcessor(1024, 2, 2);
      tap.onaudioprocess = (event) => {
        const samples = event.inputBuffer.getChannelData(0);
        let peak = 0;
        for (const s of samples) peak = Math.max(peak, Math.abs(s));
        heard.push({at: performance.now(), peak});
      };
      connect.call(this, tap);
      connect.call(tap, target);
    }
    return connect.call(this, target, ...rest);
  };
}

export async function openCourse(url, {width = kDesktop.width, height = kDesktop.height, beforeLoad} = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'wirsk-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                // As in a browser of a person: no sound before the first click or key.
                '--autoplay-policy=user-gesture-required', `--window-size=${width},${height}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args,
                                          defaultViewport: {width, height}});
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  await page.evaluateOnNewDocument(recordAudioOutput);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  const opened = Date.now();
  await page.goto(url, {waitUntil: 'load'});
  const course = new Course(browser, page, errors, {width, height}, opened);
  course.close = async () => {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  };
  await page.waitForFunction(() => document.body.dataset.state !== 'loading', {timeout: 60000});
  const state = await course.state();
  if (state !== 'running') throw new Error(`the page is ${state}: ${errors.join('\n')}`);
  return course;
}

export function readPng(file) {
  const png = PNG.sync.read(readFileSync(file));
  return {width: png.width, height: png.height, data: png.data};
}

// Pixels (RGB) of `a` that differ from `b`, both of one size.
export function mismatches(a, b) {
  if (a.width !== b.width || a.height !== b.height) return Infinity;
  let count = 0;
  for (let i = 0; i < a.data.length; i += 4)
    if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2]) ++count;
  return count;
}

// True when `a` shows what `b` does but for rounding: the page's text
// rendering (SDL2_ttf blending its glyphs) may give a grey one step off
// the desktop's on a few pixels of a text; nothing else may differ.
export function sameButRounding(a, b, limit = 64) {
  if (a.width !== b.width || a.height !== b.height) return false;
  let off = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    const d = Math.max(Math.abs(a.data[i] - b.data[i]), Math.abs(a.data[i + 1] - b.data[i + 1]),
                       Math.abs(a.data[i + 2] - b.data[i + 2]));
    if (d > 1) return false;
    if (d === 1 && ++off > limit) return false;
  }
  return true;
}

// The desktop's place in the page, as the course's scaler lays it: as large as
// fits, aspect kept, centred.
export function viewport(width, height) {
  let w = width, h = height;
  if (width * kDesktop.height > height * kDesktop.width) w = Math.floor(height * kDesktop.width / kDesktop.height);
  else h = Math.floor(width * kDesktop.height / kDesktop.width);
  return {left: Math.floor((width - w) / 2), top: Math.floor((height - h) / 2), width: w, height: h};
}

export class Course {
  constructor(browser, page, errors, size, opened) {
    this.browser = browser;
    this.page = page;
    this.errors = errors;
    this.size = size;
    this.opened = opened;
    this.view = viewport(size.width, size.height);
  }

  state() { return this.page.evaluate(() => document.body.dataset.state); }

  // The browser window made `width` x `height`: the page, and the desktop in it, follow.
  async resize(width, height) {
    await this.page.setViewport({width, height});
    this.size = {width, height};
    this.view = viewport(width, height);
  }

  // The page point at the centre of desktop pixel (x, y).
  toPage(x, y) {
    const v = this.view;
    return {x: v.left + (x + 0.5) * v.width / kDesktop.width, y: v.top + (y + 0.5) * v.height / kDesktop.height};
  }

  async click(x, y) {
    const p = this.toPage(x, y);
    await this.page.mouse.click(p.x, p.y);
  }

  // Presses the primary button over (x, y), holds it for `ms`, and lets go.
  async hold(x, y, ms) {
    const p = this.toPage(x, y);
    await this.page.mouse.move(p.x, p.y);
    await this.page.mouse.down();
    await new Promise((r) => setTimeout(r, ms));
    await this.page.mouse.up();
  }

  async move(x, y) {
    const p = this.toPage(x, y);
    await this.page.mouse.move(p.x, p.y);
  }

  async key(name, times = 1) {
    for (let i = 0; i < times; ++i) await this.page.keyboard.press(name);
  }

  // The canvas as it shows now, whole (RGBA).
  async canvas() {
    const {width, height, data} = await this.page.evaluate(() => {
      const c = document.getElementById('canvas');
      const pixels = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let text = '';
      for (let i = 0; i < pixels.length; i += 8192) text += String.fromCharCode(...pixels.subarray(i, i + 8192));
      return {width: c.width, height: c.height, data: btoa(text)};
    });
    return {width, height, data: Buffer.from(data, 'base64')};
  }

  // The desktop as the canvas shows it, read at each desktop pixel's centre:
  // at a whole scale that is the desktop pixel itself.
  async desktop() {
    const c = await this.canvas();
    if (c.width !== this.size.width || c.height !== this.size.height)
      throw new Error(`the canvas is ${c.width} x ${c.height}, not the page's ${this.size.width} x ${this.size.height}`);
    const out = {width: kDesktop.width, height: kDesktop.height, data: Buffer.alloc(kDesktop.width * kDesktop.height * 4)};
    for (let y = 0; y < kDesktop.height; ++y) {
      for (let x = 0; x < kDesktop.width; ++x) {
        const p = this.toPage(x, y);
        const from = (Math.floor(p.y) * c.width + Math.floor(p.x)) * 4;
        c.data.copy(out.data, (y * kDesktop.width + x) * 4, from, from + 4);
      }
    }
    return out;
  }

  // Waits until `test` holds for the desktop shown; throws with `what` after `timeoutMs`.
  async waitForDesktop(what, test, timeoutMs = 15000) {
    const end = Date.now() + timeoutMs;
    let last;
    let failure = '';
    while (Date.now() < end) {
      try {
        last = await this.desktop();
        failure = '';
        if (test(last)) return last;
      } catch (e) {
        // A canvas that has not followed the page's size yet is looked at again.
        failure = `; ${e.message}`;
      }
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error(`the page never showed ${what}${failure}${this.errors.length ? `; page errors: ${this.errors.join('\n')}` : ''}`);
  }

  // Blocks of sound heard after page time `since` (ms) at least `level` loud.
  async heardSince(since, level = 0.02) {
    return this.page.evaluate((s, l) => window.wirskHeard.filter((b) => b.at >= s && b.peak >= l).length, since, level);
  }

  pageTime() { return this.page.evaluate(() => performance.now()); }

  async waitForSound(what, since, timeoutMs = 10000) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      if (await this.heardSince(since) > 0) return;
      await new Promise((r) => setTimeout(r, 50));
    }
    throw new Error(`${what} never reached the page's audio output`);
  }
}
