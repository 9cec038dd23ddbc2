// Runs a program built for the browser under node: `node run_wasm.cjs <program.js> [args...]`.
// Qt builds it as a module factory; the program sees the real file system (NODERAWFS) and its
// exit status becomes node's.
'use strict';
const path = require('path');

const [program, ...args] = process.argv.slice(2);
const create = require(path.resolve(program));
create({
    arguments: args,
    thisProgram: path.basename(program, '.js'),
}).catch((error) => {
    console.error(error);
    process.exit(1);
});
