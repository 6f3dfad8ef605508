// Firefox for the page's tests, driven over WebDriver BiDi by puppeteer-core: one request a line
// on standard input, {"op": ..., ...}, one answer a line on standard output, {"value": ...} or
// {"error": "..."}. engines.py speaks to it; selenium has no BiDi client of its own here.
'use strict';
const readline = require('readline');
const puppeteer = require('puppeteer-core');

let browser;
let page;
// Pages by the handle engines.py knows them by, in the order they opened.
const pages = new Map();
let openedCount = 0;
const requests = [];
const errors = [];

function watch(opened) {
  const handle = String(++openedCount);
  pages.set(handle, opened);
  opened.on('request', (request) => {
    const frame = request.frame();
    const document = request.isNavigationRequest() ? request.url() : frame ? frame.url() : '';
    requests.push([request.url(), document]);
  });
  // BiDi reports no request for a file: URL: the navigation stands for it.
  opened.on('framenavigated', (frame) => {
    if (frame.url().startsWith('file:')) requests.push([frame.url(), frame.url()]);
  });
  opened.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  opened.on('pageerror', (error) => errors.push(String(error)));
  opened.on('close', () => pages.delete(handle));
  return handle;
}

// `prefs`: further preferences, such as the user's font sizes.
async function launch({ ratio, width, height, prefs = {} }) {
  browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: true,
    defaultViewport: { width, height, deviceScaleFactor: ratio },
    // Nothing of Firefox's own reaches for the network while the page is tested.
    extraPrefsFirefox: {
      'app.update.enabled': false,
      'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
      'dom.disable_open_during_load': false,
      ...prefs,
    },
  });
  // The first tab never has the focus, so keys would not press its buttons: a new one has.
  const [first] = await browser.pages();
  page = await browser.newPage();
  await first.close();
  watch(page);
  await page.setViewport({ width, height, deviceScaleFactor: ratio });
  browser.on('targetcreated', async (target) => {
    const opened = await target.page();
    if (opened && ![...pages.values()].includes(opened)) {
      watch(opened);
      await opened.setViewport({ width, height, deviceScaleFactor: ratio });
    }
  });
  return (await browser.version());
}

// The role and name of an element as Firefox's accessibility tree has them: BiDi reads no tree,
// but finds nodes by role and name, so the page's own attributes give the candidate, which the
// tree must confirm.
async function accessible({ id, role, name }) {
  const named = name ? `[name="${name.replace(/"/g, '\\"')}"]` : '';
  const found = await page.$$(`::-p-aria(${named}[role="${role}"])`);
  for (const element of found) {
    if (await element.evaluate((e, want) => e.id === want, id)) return true;
  }
  return false;
}

const ops = {
  launch,
  goto: async ({ url }) => { await page.goto(url, { waitUntil: 'load' }); },
  eval: async ({ script, args }) =>
    page.evaluate(`(function () { ${script} }).apply(null, ${JSON.stringify(args)})`),
  click: async ({ id }) => { await page.click(`#${id}`); },
  // [["down", key] | ["up", key] | ["press", key], ...] with puppeteer's key names.
  keys: async ({ actions }) => {
    for (const [kind, key] of actions) await page.keyboard[kind](key);
  },
  viewport: async ({ width, height, ratio }) => {
    await page.setViewport({ width, height, deviceScaleFactor: ratio });
  },
  screenshot: async () => page.screenshot({ encoding: 'base64', captureBeyondViewport: false }),
  accessible,
  // A new tab of its own, opened by no script, its first page the one given.
  open: async ({ url }) => {
    const opened = await browser.newPage();
    if (![...pages.values()].includes(opened)) watch(opened);
    await opened.goto(url, { waitUntil: 'load' });
  },
  handles: async () => [...pages.keys()],
  current: async () => [...pages.entries()].find(([, p]) => p === page)[0],
  switch: async ({ handle }) => { page = pages.get(handle); await page.bringToFront(); },
  requests: async () => requests.splice(0),
  errors: async () => errors.splice(0),
  quit: async () => { await browser.close(); process.exit(0); },
};

const lines = readline.createInterface({ input: process.stdin });
let queue = Promise.resolve();
lines.on('line', (line) => {
  queue = queue.then(async () => {
    const request = JSON.parse(line);
    let answer;
    try {
      answer = { value: (await ops[request.op](request)) ?? null };
    } catch (error) {
      answer = { error: String(error && error.stack || error) };
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
  });
});
lines.on('close', () => queue.then(() => browser && browser.close()));
