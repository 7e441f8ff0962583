// The JavaScript lint (scripts/lint.sh, in scripts/test.sh beside
// clang-format): the page and its service worker, the build scripts and the
// tests, each with the globals of where it runs. Run from the top
// of the tree: tests/web/node_modules/.bin/eslint -c tests/web/eslint.config.mjs
import js from '@eslint/js';
import globals from 'globals';

const rules = {
  ...js.configs.recommended.rules,
  'no-unused-vars': ['error', {args: 'none', caughtErrors: 'none'}],
  'no-var': 'error',
  'prefer-const': 'error',
  eqeqeq: ['error', 'always'],
  'no-implicit-globals': 'error',
  'no-empty': ['error', {allowEmptyCatch: true}],
};

// Every script the blocks below name; the last block fails any other.
const kCovered = ['host/web/page/*.js', 'host/web/*.mjs', 'tests/web/*.mjs', 'tests/web/inject/*.js'];

export default [
  {ignores: ['build*/**', '**/node_modules/**']},
  {
    // The page: ES modules in a browser, which define no globals.
    files: ['host/web/page/*.js'],
    languageOptions: {sourceType: 'module', ecmaVersion: 2022, globals: globals.browser},
    rules,
  },
  {
    // The adult page's recorder: a module on the audio thread.
    files: ['host/web/page/recorder_worklet.js'],
    languageOptions: {
      sourceType: 'module',
      ecmaVersion: 2022,
      globals: {AudioWorkletProcessor: 'readonly', registerProcessor: 'readonly', sampleRate: 'readonly'},
    },
    rules,
  },
  {
    // The page's classic scripts, which run where or before its modules cannot.
    files: ['host/web/page/from_disk.js', 'host/web/page/first_moments.js'],
    languageOptions: {sourceType: 'script', ecmaVersion: 2022, globals: globals.browser},
    rules,
  },
  {
    // The service worker: a classic worker script.
    files: ['host/web/page/sw.js.in'],
    languageOptions: {sourceType: 'script', ecmaVersion: 2022, globals: globals.serviceworker},
    rules: {...rules, 'no-implicit-globals': 'off'},
  },
  {
    // Build scripts, under node.
    files: ['host/web/*.mjs'],
    languageOptions: {sourceType: 'module', ecmaVersion: 2022, globals: globals.node},
    rules,
  },
  {
    // The tests, under node, with the functions they have the page run.
    files: ['tests/web/*.mjs'],
    languageOptions: {sourceType: 'module', ecmaVersion: 2022, globals: {...globals.node, ...globals.browser}},
    rules,
  },
  {
    // The tests' scripts in the page, and what the tests run there.
    files: ['tests/web/inject/*.js'],
    languageOptions: {sourceType: 'script', ecmaVersion: 2022, globals: globals.browser},
    rules: {...rules, 'no-implicit-globals': 'off'},
  },
  {
    // Any other script is one no block above names (a new folder, a file
    // moved): it fails here rather than pass with no rules at all.
    files: ['**/*.js', '**/*.mjs', '**/*.cjs'],
    ignores: [...kCovered],
    rules: {
      'no-restricted-syntax': ['error', {
        selector: 'Program',
        message: 'no block of tests/web/eslint.config.mjs names this file: add it to one',
      }],
    },
  },
];
