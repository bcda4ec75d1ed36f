// node node_host.js PLUGIN LOG: runs a JScript plugin over a log in node, as jsc_host.c does in JavaScriptCore.
// The plugin file is evaluated in the global scope, its Register call names the three procedures, and the line
// procedure is called once per line. The display methods print their texts. Windows-1252, lines end at CR LF,
// CR or LF.
"use strict";
const fs = require("fs");
const vm = require("vm");

// Windows-1252 bytes 0x80..0x9F; the undefined ones stay as their code point.
const highControls = [
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008d,
    0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a,
    0x0153, 0x009d, 0x017e, 0x0178];

function readWindows1252(path) {
    const text = fs.readFileSync(path, "latin1");
    return /[\u0080-\u009f]/.test(text)
        ? text.replace(/[\u0080-\u009f]/g, (c) => String.fromCharCode(highControls[c.charCodeAt(0) - 0x80]))
        : text;
}

let procedures = [];
globalThis.Register = (id, name, init, line, summary) => {
    procedures = [init, line, summary];
};
const out = [];
globalThis.AddCaption = globalThis.AddTextValue = globalThis.AddTextBox = globalThis.AddBar = (...args) => {
    for (const text of args.slice(0, 2)) out.push(String(text));
};

vm.runInThisContext(readWindows1252(process.argv[2]), { filename: process.argv[2] });
const call = (name, ...args) => {
    if (name) globalThis[name](...args);
};
call(procedures[0]);
const lineProcedure = procedures[1] ? globalThis[procedures[1]] : null;
const log = readWindows1252(process.argv[3]);
const lineEnd = /\r\n|\r|\n/g;
let at = 0;
for (;;) {
    lineEnd.lastIndex = at;
    const end = lineEnd.exec(log);
    if (end === null) {
        if (at < log.length && lineProcedure) lineProcedure(log.substring(at));
        break;
    }
    if (lineProcedure) lineProcedure(log.substring(at, end.index));
    at = lineEnd.lastIndex;
}
call(procedures[2]);
process.stdout.write(out.join("\n") + "\n");
