/*
 * Supplies the JavaScript source of a prelude that patches built-ins to act as JScript 5.8 does.
 * The text is a parenthesised function expression taking `native` (whose fail, put, isHost,
 * errorInfo, formatDate and formatNumber it calls) and `global`, and it is not invoked, so
 * evaluating it yields a function that must be called with both. define and accessor install every
 * override as non-enumerable, so for-in over built-ins sees nothing new. The regular-expression
 * overrides share one flag, anyMatch, which RegExp.index and RegExp.lastIndex read to report -1
 * until a match has succeeded.
 */
#include "Prelude.h"

namespace script::jscript {

// JScript 5.8's own behaviour where it differs visibly from the engine's and a plugin may rely on it. The prelude
// uses no regular expressions of its own: they would move RegExp.lastMatch and the other statics a script reads.
const char* languagePreludeSource() {
    // Returned as a raw literal. Worked cases: parseInt("010") keeps the digits 010 and yields 8,
    // and "08" keeps only 0 and yields 0. "a,,b".split(/,/) skips the empty field and gives
    // ["a","b"]. With one group, "$12" in a replacement writes group 1 and then "2".
    // "abc".substr(-2, 1) starts at 0 and gives "a". getYear gives 85 for 1985 but 2005 for 2005.
    // An invalid Date prints "NaN" from each to…String override, because NaN !== NaN.
    // __jscriptCatch__ leaves alone any error that already owns a number.
    return R"JS((function (native, global) {
'use strict';

var defineProperty = Object.defineProperty;
function define(target, name, value) {
    defineProperty(target, name, { value: value, writable: true, configurable: true, enumerable: false });
}
function accessor(target, name, get, set) {
    defineProperty(target, name, { get: get, set: set, configurable: true, enumerable: false });
}

// --- assignments through a call and catch clauses (see SourceRewriter) ------------------------------------

// `obj.Name(args) = value` puts the property with the call's arguments; `+=` and the like read it first.
function PutReference(target, name, args) {
    this.target = target;
    this.name = name;
    this.args = args;
}
accessor(PutReference.prototype, 'value', function () {
    var method = this.target[this.name];
    if (typeof method !== 'function') native.fail(438, this.name);
    return method.apply(this.target, this.args);
}, function (value) {
    var target = this.target;
    if (native.isHost(target)) {
        native.put(target, this.name, this.args, value);
    } else if (target !== null && typeof target === 'object' && target.__jscriptComObject__ === true) {
        var method = target[this.name];
        if (typeof method !== 'function') native.fail(438, this.name);
        method.apply(target, this.args.concat([value]));
    } else {
        native.fail(5003);
    }
});
define(Object.prototype, '__jscriptPut__', function (name) {
    return new PutReference(this, name, Array.prototype.slice.call(arguments, 1));
});

// An error the engine raised gets JScript's name, number and texts when a script catches it.
define(global, '__jscriptCatch__', function (error) {
    if (error === null || typeof error !== 'object' || Object.prototype.hasOwnProperty.call(error, 'number') ||
        !(error instanceof Error))
        return error;
    var info = native.errorInfo(String(error.name), String(error.message));
    var kind = global[info[2]];
    if (typeof kind === 'function' && Object.getPrototypeOf(error) !== kind.prototype)
        Object.setPrototypeOf(error, kind.prototype);
    defineProperty(error, 'number', { value: info[0], writable: true, configurable: true, enumerable: false });
    defineProperty(error, 'description', { value: info[1], writable: true, configurable: true, enumerable: false });
    defineProperty(error, 'message', { value: info[1], writable: true, configurable: true, enumerable: true });
    return error;
});

// --- Array and Object --------------------------------------------------------------------------------------

var nativeSort = Array.prototype.sort;
define(Array.prototype, 'sort', function sort(compare) {
    return compare === undefined || compare === null ? nativeSort.call(this) : nativeSort.call(this, compare);
});

// null, undefined and an arguments object all read as plain objects.
var nativeObjectToString = Object.prototype.toString;
define(Object.prototype, 'toString', function toString() {
    if (this === null || this === undefined) return '[object Object]';
    var text = nativeObjectToString.call(this);
    return text === '[object Arguments]' ? '[object Object]' : text;
});

// --- regular expressions -----------------------------------------------------------------------------------

// JScript's exec: every match sets lastIndex (global or not) and a failed one resets it; the match array also
// tells lastIndex, and a group that took no part reads as "". As in JScript, test, match, replace and split use
// this exec directly, not through the `exec` property; they call the engine's own exec, which also keeps the
// engine's RegExp.$1, RegExp.leftContext and the other statics, match by match.
var nativeExec = RegExp.prototype.exec;
var anyMatch = false;
function execute(re, string) {
    var match = nativeExec.call(re, string);
    if (match === null) {
        re.lastIndex = 0;
        return null;
    }
    var end = match.index + match[0].length;
    re.lastIndex = end;
    for (var i = 1; i < match.length; i++) {
        if (match[i] === undefined) match[i] = '';
    }
    match.lastIndex = end;
    anyMatch = true;
    return match;
}
define(RegExp.prototype, 'exec', function exec(string) { return execute(this, string); });
define(RegExp.prototype, 'test', function test(string) {
    var match = nativeExec.call(this, string);
    if (match === null) {
        this.lastIndex = 0;
        return false;
    }
    this.lastIndex = match.index + match[0].length;
    anyMatch = true;
    return true;
});

// RegExp.index and RegExp.lastIndex: where the last match began and ended (-1 before the first).
var leftContext = Object.getOwnPropertyDescriptor(RegExp, 'leftContext').get;
var lastMatch = Object.getOwnPropertyDescriptor(RegExp, 'lastMatch').get;
function ignore() {}
accessor(RegExp, 'index', function () { return anyMatch ? leftContext.call(RegExp).length : -1; }, ignore);
accessor(RegExp, 'lastIndex', function () {
    return anyMatch ? leftContext.call(RegExp).length + lastMatch.call(RegExp).length : -1;
}, ignore);

function isRegExp(value) {
    return value instanceof RegExp;
}

// All matches of a global expression: the array also tells where the last match was, and the expression's
// lastIndex stays behind it.
function matchAll(re, text) {
    var out = [], match = null, found = null;
    re.lastIndex = 0;
    while ((match = nativeExec.call(re, text)) !== null) {
        out.push(match[0]);
        found = match;
        if (match[0].length === 0) re.lastIndex = match.index + 1;
    }
    if (found === null) {
        re.lastIndex = 0;
        return null;
    }
    var end = found.index + found[0].length;
    re.lastIndex = end;
    out.index = found.index;
    out.input = text;
    out.lastIndex = end;
    anyMatch = true;
    return out;
}
var nativeMatch = String.prototype.match;
define(String.prototype, 'match', function match(pattern) {
    if (this === null || this === undefined) return nativeMatch.call(this, pattern);
    if (pattern === undefined) return null;
    var re = isRegExp(pattern) ? pattern : new RegExp(pattern);
    var text = String(this);
    return re.global ? matchAll(re, text) : execute(re, text);
});

// The replacement text with $$, $&, $`, $' and $n or $nn (a group of the match) put in.
function expand(replacement, match, text) {
    var out = '', groups = match.length - 1;
    for (var i = 0; i < replacement.length; i++) {
        var c = replacement[i];
        if (c !== '$' || i + 1 >= replacement.length) {
            out += c;
            continue;
        }
        var next = replacement[i + 1];
        if (next === '$') {
            out += '$';
            i++;
        } else if (next === '&') {
            out += match[0];
            i++;
        } else if (next === '`') {
            out += text.slice(0, match.index);
            i++;
        } else if (next === "'") {
            out += text.slice(match.index + match[0].length);
            i++;
        } else if (next >= '0' && next <= '9') {
            var two = replacement[i + 2], n = +next;
            if (two >= '0' && two <= '9' && n * 10 + +two >= 1 && n * 10 + +two <= groups) {
                n = n * 10 + +two;
                i++;
            }
            if (n >= 1 && n <= groups) {
                out += match[n] === undefined ? '' : match[n];
                i++;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}
// A replacement function gets "" for a group that took no part, and the statics of the match it replaces.
function replaceRegExp(text, re, replacement) {
    var global = re.global, call = typeof replacement === 'function';
    if (!call) replacement = String(replacement);
    var plain = !call && replacement.indexOf('$') < 0;
    var out = '', position = 0, match = null, found = null;
    if (global) re.lastIndex = 0;
    while ((match = nativeExec.call(re, text)) !== null) {
        found = match;
        out += text.slice(position, match.index);
        if (plain) {
            out += replacement;
        } else if (call) {
            var args = [];
            for (var i = 0; i < match.length; i++) args.push(match[i] === undefined ? '' : match[i]);
            args.push(match.index, text);
            out += String(replacement.apply(undefined, args));
        } else {
            out += expand(replacement, match, text);
        }
        position = match.index + match[0].length;
        if (!global) break;
        if (match[0].length === 0) re.lastIndex = match.index + 1;
    }
    if (found !== null) anyMatch = true;
    re.lastIndex = global || found === null ? 0 : found.index + found[0].length;
    return found === null ? text : out + text.slice(position);
}
// `$` in the replacement text stands for itself when the pattern is a string.
function literalDollars(text) {
    if (text.indexOf('$') < 0) return text;
    var out = '';
    for (var i = 0; i < text.length; i++) out += text[i] === '$' ? '$$' : text[i];
    return out;
}
var nativeReplace = String.prototype.replace;
define(String.prototype, 'replace', function replace(pattern, replacement) {
    if (this === null || this === undefined) return nativeReplace.call(this, pattern, replacement);
    if (isRegExp(pattern)) return replaceRegExp(String(this), pattern, replacement);
    if (typeof replacement !== 'function') replacement = literalDollars(String(replacement));
    return nativeReplace.call(this, pattern, replacement);
});

// Splitting on a regular expression leaves out empty fields and the separators' groups; `split(undefined)`
// splits on the text "undefined".
var nativeSplit = String.prototype.split;
function splitOnRegExp(text, separator, limit) {
    var max = limit === undefined ? 4294967295 : limit >>> 0;
    var flags = 'g', source = separator.flags;
    for (var f = 0; f < source.length; f++) {
        if (source[f] !== 'g' && source[f] !== 'y') flags += source[f];
    }
    var splitter = new RegExp(separator.source, flags);
    var out = [], start = 0, position = 0, match = null;
    separator.lastIndex = 0;
    if (text.length === 0) return nativeExec.call(splitter, text) !== null ? out : [text];
    while (position <= text.length && out.length < max) {
        splitter.lastIndex = position;
        match = nativeExec.call(splitter, text);
        if (match === null) break;
        anyMatch = true;
        var at = match.index, end = at + match[0].length;
        if (end === at && at >= text.length) break;
        if (at > start) out.push(text.slice(start, at));
        if (end === at) {
            if (at > start) start = at;
            position = at + 1;
        } else {
            start = position = end;
        }
    }
    if (start < text.length && out.length < max) out.push(text.slice(start));
    return out;
}
define(String.prototype, 'split', function split(separator, limit) {
    if (this === null || this === undefined) return nativeSplit.call(this, separator, limit);
    if (isRegExp(separator)) return splitOnRegExp(String(this), separator, limit);
    if (separator === undefined && arguments.length > 0) separator = 'undefined';
    return nativeSplit.call(this, separator, limit);
});

// --- strings and numbers -----------------------------------------------------------------------------------

// A negative start counts from the beginning, not from the end.
var nativeSubstr = String.prototype.substr;
define(String.prototype, 'substr', function substr(start, length) {
    start = +start;
    if (!(start > 0)) start = 0;
    return nativeSubstr.call(this, start, length);
});

// The HTML methods write upper-case tags, and attribute values as they are.
function htmlMethod(tag, attribute) {
    return function (value) {
        if (this === null || this === undefined) native.fail(5007);
        var open = attribute === undefined ? tag : tag + ' ' + attribute + '="' + String(value) + '"';
        return '<' + open + '>' + String(this) + '</' + tag + '>';
    };
}
define(String.prototype, 'anchor', htmlMethod('A', 'NAME'));
define(String.prototype, 'big', htmlMethod('BIG'));
define(String.prototype, 'blink', htmlMethod('BLINK'));
define(String.prototype, 'bold', htmlMethod('B'));
define(String.prototype, 'fixed', htmlMethod('TT'));
define(String.prototype, 'fontcolor', htmlMethod('FONT', 'COLOR'));
define(String.prototype, 'fontsize', htmlMethod('FONT', 'SIZE'));
define(String.prototype, 'italics', htmlMethod('I'));
define(String.prototype, 'link', htmlMethod('A', 'HREF'));
define(String.prototype, 'small', htmlMethod('SMALL'));
define(String.prototype, 'strike', htmlMethod('STRIKE'));
define(String.prototype, 'sub', htmlMethod('SUB'));
define(String.prototype, 'sup', htmlMethod('SUP'));

// Without a radix, a leading 0 means octal ("010" is 8, "08" is 0).
var nativeParseInt = global.parseInt;
define(global, 'parseInt', function parseInt(string, radix) {
    if (radix !== undefined && (radix | 0) !== 0) return nativeParseInt(string, radix);
    var text = String(string).trim(), sign = '', i = 0;
    if (text[0] === '+' || text[0] === '-') {
        sign = text[0];
        i = 1;
    }
    if (text[i] !== '0' || text[i + 1] === 'x' || text[i + 1] === 'X') return nativeParseInt(text, radix);
    var digits = '';
    while (i < text.length && text[i] >= '0' && text[i] <= '7') digits += text[i++];
    return nativeParseInt(sign + digits, 8);
});

define(Number.prototype, 'toLocaleString', function toLocaleString() {
    return native.formatNumber(Number.prototype.valueOf.call(this));
});

// --- dates -------------------------------------------------------------------------------------------------

var dayNames = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];
var monthNames = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
var timeOf = Date.prototype.getTime;

function two(n) { return n < 10 ? '0' + n : String(n); }
function yearText(year) { return year > 0 ? String(year) : (1 - year) + ' B.C.'; }
function clock(h, m, s) { return two(h) + ':' + two(m) + ':' + two(s); }
function zone(date) {
    var offset = -date.getTimezoneOffset();
    if (offset === 0) return 'UTC';
    var sign = offset < 0 ? '-' : '+';
    offset = Math.abs(offset);
    return 'UTC' + sign + two(Math.floor(offset / 60)) + two(offset % 60);
}
// Invalid dates write "NaN" in every format.
function dateFormat(write) {
    return function () {
        var time = timeOf.call(this);
        return time !== time ? 'NaN' : write(this, time);
    };
}
function localDate(d) { return dayNames[d.getDay()] + ' ' + monthNames[d.getMonth()] + ' ' + d.getDate(); }
function localTime(d) { return clock(d.getHours(), d.getMinutes(), d.getSeconds()) + ' ' + zone(d); }
function utcText(d) {
    return dayNames[d.getUTCDay()] + ', ' + d.getUTCDate() + ' ' + monthNames[d.getUTCMonth()] + ' ' +
           yearText(d.getUTCFullYear()) + ' ' + clock(d.getUTCHours(), d.getUTCMinutes(), d.getUTCSeconds()) + ' UTC';
}
define(Date.prototype, 'toString', dateFormat(function (d) {
    return localDate(d) + ' ' + localTime(d) + ' ' + yearText(d.getFullYear());
}));
define(Date.prototype, 'toDateString', dateFormat(function (d) { return localDate(d) + ' ' + yearText(d.getFullYear()); }));
define(Date.prototype, 'toTimeString', dateFormat(localTime));
define(Date.prototype, 'toUTCString', dateFormat(utcText));
define(Date.prototype, 'toGMTString', dateFormat(utcText));
// In the user's regional format: 0 date and time, 1 the date, 2 the time.
define(Date.prototype, 'toLocaleString', dateFormat(function (d, time) { return native.formatDate(time, 0); }));
define(Date.prototype, 'toLocaleDateString', dateFormat(function (d, time) { return native.formatDate(time, 1); }));
define(Date.prototype, 'toLocaleTimeString', dateFormat(function (d, time) { return native.formatDate(time, 2); }));

// The year less 1900 only for 1900 to 1999.
define(Date.prototype, 'getYear', function getYear() {
    var year = this.getFullYear();
    return year >= 1900 && year <= 1999 ? year - 1900 : year;
});
}))JS";
}

} // namespace script::jscript
