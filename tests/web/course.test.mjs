// The course in headless Chromium, served by Python's http.server with no
// extra headers: its screens pixel for pixel as the desktop build composes
// them, the pointer and the keys, the sound from the first click on, the
// notice panel, the index, full screen and the end.
import assert from 'node:assert/strict';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {kDesktop, mismatches, openCourse, readPng, referenceScreens, sameButRounding, serveSite} from './support.mjs';

const reference = (name) => readPng(path.join(referenceScreens, `${name}.png`));

// Desktop pixels that differ outside `r` (a focus ring's band, say).
function mismatchesOutside(a, b, r) {
  let count = 0;
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x) {
      if (x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height) continue;
      const i = (y * a.width + x) * 4;
      if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2]) ++count;
    }
  return count;
}
// A ring's rectangle grown by its band of two pixels each side.
const ringBand = (r) => ({left: r.left - 2, top: r.top - 2, width: r.width + 4, height: r.height + 4});

const kMenuWyjscie = {x: 71, y: 198};
const kMenuPomoc = {x: 68, y: 118};
const kMenuIndeks = {x: 69, y: 74};
const kMenuSection1 = {x: 545, y: 246};
const kNoticeClose = {x: 109 + 496 + 37, y: 117 + 324 + 12};
const kIndexUp = {x: 683, y: 257};
const kIndexDown = {x: 683, y: 481};
const kIndexBox = {left: 272, top: 232, width: 369, height: 279};
const kMenuTematyRing = ringBand({left: 24, top: 21, width: 91, height: 25});
const kSectionChapter1Ring = ringBand({left: 392, top: 332, width: 393, height: 45});

let server;
before(async () => { server = await serveSite(); });
after(() => server?.close());

describe('the page at the size of the desktop', () => {
  let course;
  before(async () => { course = await openCourse(server.url); });
  after(() => course?.close());

  test('shows the main menu, and the first click opens the first section pixel for pixel with its cue heard',
       async () => {
    const menu = reference('main-menu');
    await course.waitForDesktop('the main menu', (d) => mismatches(d, menu) === 0);
    // No sound at all before the first gesture: the page's audio context waits for it.
    assert.equal(await course.heardSince(0, 0), 0, 'the page played before the first click');
    const clicked = await course.pageTime();
    await course.click(kMenuSection1.x, kMenuSection1.y);
    await course.waitForSound('the click cue of the first click', clicked, 3000);
    const section = reference('section');
    const shown = await course.waitForDesktop('the first section\'s screen', (d) => mismatches(d, section) === 0);
    assert.equal(mismatches(shown, section), 0);
    assert.deepEqual(course.errors, []);
  });

  test('the notice panel opens from POMOC and closes', async () => {
    // TEMATY leads back to the main menu from the section screen.
    await course.click(68, 33);
    await course.waitForDesktop('the main menu', (d) => mismatches(d, reference('main-menu')) < 3000);
    await course.click(kMenuPomoc.x, kMenuPomoc.y);
    const notice = reference('notice');
    await course.waitForDesktop('the notice panel', (d) => mismatches(d, notice) === 0);
    await course.click(kNoticeClose.x, kNoticeClose.y);
    await course.waitForDesktop('the main menu again', (d) => mismatches(d, notice) > 10000 &&
                                mismatches(d, reference('main-menu')) < 3000);
  });

  test('the index scrolls with its arrows', async () => {
    await course.click(kMenuIndeks.x, kMenuIndeks.y);
    const index = reference('index');
    const top = await course.waitForDesktop('the keyword index', (d) => sameButRounding(d, index));
    // Held for a moment, as a person scrolls.
    await course.hold(kIndexDown.x, kIndexDown.y, 400);
    const down = await course.waitForDesktop('the list moved up',
                                             (d) => mismatchesOutside(d, top, kIndexBox) === 0 &&
                                                    mismatches(d, top) > 500);
    assert.ok(mismatches(down, top) > 500);
    await course.hold(kIndexUp.x, kIndexUp.y, 1500);
    await course.waitForDesktop('the list back at the top', (d) => mismatches(d, top) === 0);
  });
});

describe('the page larger than the desktop', () => {
  test('a whole multiple shows each desktop pixel as a square of pixels, black around, and the pointer maps',
       async () => {
    // Twice the desktop, with room to spare across: black bands left and right.
    const course = await openCourse(server.url, {width: 1700, height: 1200});
    try {
      assert.deepEqual(course.view, {left: 50, top: 0, width: 1600, height: 1200});
      await course.waitForDesktop('the main menu', (d) => mismatches(d, reference('main-menu')) === 0);
      const canvas = await course.canvas();
      assert.equal(canvas.width, 1700);
      assert.equal(canvas.height, 1200);
      let notBlack = 0, notSquare = 0;
      for (let y = 0; y < canvas.height; ++y)
        for (let x = 0; x < canvas.width; ++x) {
          const i = (y * canvas.width + x) * 4;
          if (x < 50 || x >= 1650) {
            notBlack += canvas.data[i] | canvas.data[i + 1] | canvas.data[i + 2] ? 1 : 0;
          } else {
            // Pixel pairs of one desktop pixel: (x, y) and its neighbour in the square.
            const j = ((y & ~1) * canvas.width + (((x - 50) & ~1) + 50)) * 4;
            notSquare += canvas.data.readUInt32LE(i) !== canvas.data.readUInt32LE(j) ? 1 : 0;
          }
        }
      assert.equal(notBlack, 0, 'the bands around the desktop are not black');
      assert.ok(notSquare < 3000, `${notSquare} pixels differ within their squares (the arrow blinks)`);
      await course.click(kMenuSection1.x, kMenuSection1.y);
      await course.waitForDesktop('the first section\'s screen', (d) => mismatches(d, reference('section')) === 0);
      // The window made the desktop's own size: the picture follows, pixel for pixel.
      await course.resize(kDesktop.width, kDesktop.height);
      const section = reference('section');
      await course.waitForDesktop('the section at the desktop\'s size', (d) => mismatches(d, section) === 0);
    } finally {
      await course.close();
    }
  });

  test('between whole multiples the picture is smoothed, and a click still lands on its hotspot', async () => {
    const course = await openCourse(server.url, {width: 1000, height: 700});
    try {
      const menu = reference('main-menu');
      // Read at each pixel's centre the smoothed picture is close to the desktop, never equal.
      const shown = await course.waitForDesktop('the main menu scaled', (d) => {
        const wrong = mismatches(d, menu);
        return wrong > 0 && wrong < kDesktop.width * kDesktop.height / 2;
      });
      assert.ok(mismatches(shown, menu) > 0);
      await course.click(kMenuSection1.x, kMenuSection1.y);
      const section = reference('section');
      await course.waitForDesktop('the first section\'s screen', (d) => mismatches(d, section) < mismatches(d, menu));
    } finally {
      await course.close();
    }
  });
});

describe('the keyboard alone', () => {
  test('Tab and Enter reach lesson 1', async () => {
    const course = await openCourse(server.url);
    try {
      const menu = reference('main-menu');
      await course.waitForDesktop('the main menu', (d) => mismatches(d, menu) === 0);
      // TEMATY, INDEKS, POMOC, QUIZ, WYJŚCIE, the first section.
      await course.key('Tab', 6);
      await course.key('Enter');
      const section = reference('section');
      await course.waitForDesktop('the section screen with the ring on TEMATY',
                                  (d) => mismatchesOutside(d, section, kMenuTematyRing) === 0 &&
                                         mismatches(d, section) > 0);
      // The strip, the section title, then the first chapter.
      await course.key('Tab', 6);
      await course.waitForDesktop('the ring round the first chapter',
                                  (d) => mismatchesOutside(d, section, kSectionChapter1Ring) === 0 &&
                                         mismatches(d, section) > 0);
      await course.key('Enter');
      const chapter = reference('chapter');
      await course.waitForDesktop('the chapter screen', (d) => mismatchesOutside(d, chapter, kMenuTematyRing) === 0);
      // The strip, the chapter title, the first chapter, then JAK ZACZĄĆ: lesson 1, the ring on PAUZA.
      await course.key('Tab', 7);
      await course.key('Enter');
      await course.waitForDesktop('lesson 1 with the ring round PAUZA',
                                  (d) => panelShowsVideo(d) && mismatchesIn(d, reference('lesson-1'), kLessonStrip, kPauseRing) === 0 &&
                                         mismatchesIn(d, reference('lesson-1'), kPauseRing) > 0, 30000);
    } finally {
      await course.close();
    }
  });

  test('F11 asks the browser for full screen and gives it back', async () => {
    const course = await openCourse(server.url);
    try {
      await course.waitForDesktop('the main menu', (d) => mismatches(d, reference('main-menu')) === 0);
      // The page asks for full screen on its next tick after the key goes down,
      // and the browser grants it in the handler of the input event after that:
      // the key is held as a person holds it, so that its release is that event
      // even when the machine is busy.
      const hold = {delay: 150};
      await course.page.keyboard.press('F11', hold);
      await course.page.waitForFunction(() => document.fullscreenElement !== null, {timeout: 5000});
      await course.page.keyboard.press('F11', hold);
      await course.page.waitForFunction(() => document.fullscreenElement === null, {timeout: 5000});
    } finally {
      await course.close();
    }
  });
});

// The lesson screen's video panel, the caption band along its bottom, and the
// strip to its left with the lesson's buttons.
const kPanel = {left: 158, top: 118, width: 641, height: 481};
const kCaptions = {left: 158, top: 535, width: 641, height: 64};
const kLessonStrip = {left: 0, top: 0, width: 150, height: 600};
const kChapter1 = {x: 588, y: 354};
const kJakZaczac = {x: 708, y: 425};
const kExcel = {x: 72, y: 240};
const kPauseRing = ringBand({left: 23, top: 14, width: 88, height: 32});

function countIn(d, r, test) {
  let n = 0;
  for (let y = r.top; y < r.top + r.height; ++y)
    for (let x = r.left; x < r.left + r.width; ++x) {
      const i = (y * d.width + x) * 4;
      n += test(d.data[i], d.data[i + 1], d.data[i + 2]) ? 1 : 0;
    }
  return n;
}
// Pixels of `r` that differ between `a` and `b`, but those in `skip`.
function mismatchesIn(a, b, r, skip = {left: 0, top: 0, width: 0, height: 0}) {
  let n = 0;
  for (let y = r.top; y < r.top + r.height; ++y)
    for (let x = r.left; x < r.left + r.width; ++x) {
      if (x >= skip.left && x < skip.left + skip.width && y >= skip.top && y < skip.top + skip.height) continue;
      const i = (y * a.width + x) * 4;
      n += a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2] ? 1 : 0;
    }
  return n;
}
// The panel shows a picture of the lesson rather than its plain colour.
const panelShowsVideo = (d) => countIn(d, kPanel, (r, g, b) => r !== 74 || g !== 65 || b !== 141) > 10000;
// The captions' lettering is a pale yellow (255, 255, 224, smoothed at its
// edges) that the lesson video does not hold; its light greys are no yellow.
const captionPixels = (d) => countIn(d, kCaptions, (r, g, b) => r > 235 && g > 235 && b > 190 && b < Math.min(r, g) - 10);

describe('a lesson', () => {
  let course;
  before(async () => { course = await openCourse(server.url); });
  after(() => course?.close());

  test('lesson 1 moves, is heard, and shows its captions with N', async () => {
    await course.waitForDesktop('the main menu', (d) => mismatches(d, reference('main-menu')) === 0);
    await course.click(kMenuSection1.x, kMenuSection1.y);
    await course.waitForDesktop('the section screen', (d) => mismatches(d, reference('section')) === 0);
    await course.click(kChapter1.x, kChapter1.y);
    await course.waitForDesktop('the chapter screen', (d) => mismatches(d, reference('chapter')) === 0);
    const opened = await course.pageTime();
    await course.click(kJakZaczac.x, kJakZaczac.y);
    const lesson = reference('lesson-1');
    const first = await course.waitForDesktop('lesson 1 playing without captions',
                                              (d) => mismatchesIn(d, lesson, kLessonStrip) === 0 && panelShowsVideo(d) &&
                                                     captionPixels(d) === 0, 30000);
    await course.waitForSound('lesson 1\'s narration', opened, 15000);
    await course.waitForDesktop('lesson 1 moving on', (d) => mismatchesIn(d, first, kPanel) > 1000, 20000);
    await course.key('n');
    await course.waitForDesktop('the caption of the moment', (d) => captionPixels(d) > 80, 20000);
    await course.key('n');
    await course.waitForDesktop('the captions gone again', (d) => captionPixels(d) === 0, 20000);
    assert.deepEqual(course.errors, []);
  });

  test('EXCEL says that the page cannot start the spreadsheet program, and the lesson goes on', async () => {
    const before = await course.desktop();
    assert.ok(panelShowsVideo(before), 'no lesson is open');
    await course.click(kExcel.x, kExcel.y);
    // A message box over the lesson: its frame and text where the panel's picture was.
    const box = await course.waitForDesktop('the message box', (d) => mismatchesIn(d, before, kLessonStrip) > 0 ||
                                                                     mismatchesIn(d, before, kPanel) > 20000);
    await course.key('Enter');
    await course.waitForDesktop('the lesson again, no box', (d) => mismatchesIn(d, box, kPanel) > 20000 &&
                                                                  mismatchesIn(d, reference('lesson-1'), kLessonStrip) < 4000);
    assert.deepEqual(course.errors, []);
  });
});

describe('leaving', () => {
  test('WYJŚCIE plays the farewell, then the end screen starts the course again', async () => {
    const course = await openCourse(server.url);
    try {
      await course.waitForDesktop('the main menu', (d) => mismatches(d, reference('main-menu')) === 0);
      const clicked = await course.pageTime();
      await course.click(kMenuWyjscie.x, kMenuWyjscie.y);
      await course.waitForSound('the farewell', clicked, 5000);
      await course.page.waitForFunction(() => document.body.dataset.state === 'ended', {timeout: 30000});
      // The farewell had played for a while before the end.
      const ended = await course.pageTime();
      assert.ok(await course.heardSince(clicked) > 5, 'the farewell was cut short');
      assert.equal(await course.page.evaluate(() => document.body.dataset.exitStatus), '0');
      assert.equal(await course.page.evaluate(() => document.getElementById('ended').hidden), false);
      assert.ok(ended - clicked > 3000, 'the course ended before the farewell (3.9 s) was over');
      await Promise.all([course.page.waitForNavigation({waitUntil: 'load'}),
                         course.page.click('#restart')]);
      await course.page.waitForFunction(() => document.body.dataset.state === 'running', {timeout: 60000});
      await course.waitForDesktop('the main menu again', (d) => mismatches(d, reference('main-menu')) === 0);
    } finally {
      await course.close();
    }
  });

  test('without a way to play sound the course goes on, and WYJŚCIE still ends it after the farewell\'s time',
       async () => {
    const course = await openCourse(server.url, {beforeLoad: () => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    }});
    try {
      await course.waitForDesktop('the main menu', (d) => mismatches(d, reference('main-menu')) === 0);
      await course.click(kMenuSection1.x, kMenuSection1.y);
      await course.waitForDesktop('the first section\'s screen', (d) => mismatches(d, reference('section')) === 0);
      await course.click(68, 33);
      await course.waitForDesktop('the main menu', (d) => mismatches(d, reference('main-menu')) < 3000);
      const clicked = Date.now();
      await course.click(kMenuWyjscie.x, kMenuWyjscie.y);
      await course.page.waitForFunction(() => document.body.dataset.state === 'ended', {timeout: 30000});
      // The farewell's silent voice was pulled in real time, to its end.
      assert.ok(Date.now() - clicked > 3000, 'the course ended before the farewell\'s time (3.9 s)');
      assert.ok(course.errors.every((e) => !/Aborted|RuntimeError/.test(e)), course.errors.join('\n'));
    } finally {
      await course.close();
    }
  });
});

// In the page: the first frame whose canvas shows a picture, read where the
// splash lies (the desktop's centre) and where only the main menu does.
function watchFirstPicture() {
  const look = () => {
    const c = document.getElementById('canvas');
    if (c && c.width > 0) {
      const g = c.getContext('2d');
      const at = (x, y) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3));
      const centre = at(c.width >> 1, c.height >> 1);
      if (centre.some((v) => v !== 0)) {
        window.wirskFirstPicture = {centre, outside: at(100, 100)};
        return;
      }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

describe('the start of the page', () => {
  test('the splash shows, alone on black, before the main menu', async () => {
    const course = await openCourse(server.url, {beforeLoad: watchFirstPicture});
    try {
      await course.page.waitForFunction(() => window.wirskFirstPicture !== undefined, {timeout: 30000});
      const first = await course.page.evaluate(() => window.wirskFirstPicture);
      // The splash is a panel of 316 x 195 in the desktop's middle: (100, 100) lies outside it.
      assert.deepEqual(first.outside, [0, 0, 0], 'the first picture the page showed was not the splash');
      await course.waitForDesktop('the main menu', (d) => mismatches(d, reference('main-menu')) === 0);
    } finally {
      await course.close();
    }
  });
});
