// The JavaScript's written style (HACKING.md, "Names and style"), checked
// over every .js file of the project by the test javascript_style_is_kept
// (tests/check-javascript).
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

// What the two emscripten libraries reach in the program's own script:
// the memory's views, the program (its exports on Module), the runtime's
// call after main, and the objects each library shares among its entries
// (its `$` entries).
const libraryGlobals = {
  mergeInto: 'readonly',
  LibraryManager: 'readonly',
  HEAPU8: 'readonly',
  HEAPU16: 'readonly',
  HEAP32: 'readonly',
  Module: 'readonly',
  addOnPostRun: 'readonly',
};

module.exports = [
  js.configs.recommended,
  {
    languageOptions: { ecmaVersion: 'latest', sourceType: 'script' },
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules: {
      strict: ['error', 'global'],
      'no-eval': 'error',
      'no-implied-eval': 'error',
      'no-new-func': 'error',
      'no-script-url': 'error',
      // Texts enter the page as text, never as markup.
      'no-restricted-properties': [
        'error',
        { property: 'innerHTML', message: 'Texts go in as textContent, never as markup.' },
        { property: 'outerHTML', message: 'Texts go in as textContent, never as markup.' },
        { property: 'insertAdjacentHTML', message: 'Texts go in as textContent, never as markup.' },
        { object: 'document', property: 'write', message: 'Elements are made with createElement.' },
      ],
      eqeqeq: 'error',
      'no-var': 'error',
      'prefer-const': 'error',
      camelcase: ['error', { properties: 'never' }],
      'no-unused-vars': ['error', { args: 'after-used' }],
    },
  },
  {
    files: ['platform/web/page/**/*.js', 'tests/web/window-tests.js', 'bench/web/floor.js'],
    languageOptions: { globals: globals.browser },
  },
  {
    files: ['platform/web/page/sw.js'],
    languageOptions: { globals: globals.serviceworker },
  },
  {
    // Emscripten JavaScript libraries: run by the compiler, which copies
    // each entry into the program's script, through a minifier (emscripten
    // 3.1.6's) that knows none of these.
    files: ['platform/web/ui.js', 'platform/web/robot/robot.js'],
    rules: {
      'no-restricted-syntax': [
        'error',
        { selector: 'ChainExpression', message: "Emscripten 3.1.6's minifier cannot read ?. in a library." },
        { selector: 'ObjectExpression > SpreadElement', message: "Emscripten 3.1.6's minifier cannot read {...} in a library." },
        {
          selector: ':matches(ArrayPattern, ObjectPattern)',
          message: "Emscripten 3.1.6's minifier drops what a pattern declares in a library.",
        },
      ],
    },
  },
  {
    files: ['platform/web/ui.js'],
    languageOptions: { globals: { ...globals.browser, ...libraryGlobals, page: 'readonly', program: 'readonly', keeper: 'readonly' } },
  },
  {
    files: ['platform/web/robot/robot.js'],
    languageOptions: { globals: { ...globals.browser, ...libraryGlobals, robot: 'readonly' } },
  },
  {
    // Put before the tests' program by emscripten (--pre-js), inside its
    // own script.
    files: ['tests/web/node-environment.js'],
    languageOptions: { globals: { Module: 'writable', ENV: 'readonly' } },
    rules: { strict: 'off' },
  },
  {
    // Node's scripts, with functions the browser runs (page.evaluate).
    files: ['tests/web/**/*.js', 'bench/web/bench.js', 'bench/web/lighthouse/*.js', 'platform/web/make-screenshots.js'],
    ignores: ['tests/web/window-tests.js'],
    languageOptions: { sourceType: 'commonjs', globals: { ...globals.node, ...globals.browser } },
  },
];
