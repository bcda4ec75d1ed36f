/*
 * Returns the JavaScript that sets up JScript's COM-style objects inside the engine, as one
 * function expression that receives the host's `native` helpers and the global object.
 * ActiveXObject builds a Dictionary itself for the Scripting.Dictionary ProgID and passes any
 * other name to native.createObject. Dictionary.Keys and Items hand back SafeArray wrappers, which
 * VBArray and Enumerator unwrap through itemsOf. Enumerator reads host collections live, each step
 * asking native.count and native.item with a 1-based index. Errors raised through fail set
 * `number` and `description` as own properties, which take precedence over the Error.prototype
 * accessors defined at the end.
 */
#include "Prelude.h"

namespace script::jscript {

// The source is a string literal, so the pointer stays valid for the whole program and must not be
// freed. The caller has to evaluate the text and then call the resulting function with (native,
// global). The prelude relies on native providing isHost, isCollection, count, item, createObject,
// errorNumber and errorText. defineMethods and defineAccessors register each name under four
// spellings only. For example, 'RemoveAll' becomes 'RemoveAll', 'removeAll', 'removeall' and
// 'REMOVEALL'. A mixed spelling such as 'reMoveAll' stays undefined.
const char* preludeSource() {
    // In CompareMode 1 or 2, keyOf lower-cases string keys, and `original` keeps the spelling each
    // key was added with. For example, Add('Foo', 1) stores 'foo' → 1, and Exists('FOO') is then
    // true, while Keys() gives ['Foo']. An Enumerator over that Dictionary also yields 'Foo'.
    // Key() rebuilds both Maps so the renamed entry keeps its insertion position. VBArray copies
    // its items, but an Enumerator over a VBArray shares that VBArray's array. getItem(1.5) and
    // getItem(-1) both fail with 9. At the end, moveNext leaves the index unchanged and item
    // returns undefined.
    return R"JS((function (native, global) {
'use strict';

// JScript's own errors carry the HRESULT in `number` and the text in `description`.
function fail(number, description) {
    var error = new Error(description);
    error.number = 0x800A0000 | number;
    error.description = description;
    throw error;
}

function define(target, name, value) {
    Object.defineProperty(target, name, { value: value, writable: true, configurable: true, enumerable: false });
}

// COM names are found without regard to case; scripts write them either way.
function defineMethods(proto, methods) {
    Object.keys(methods).forEach(function (name) {
        var names = [name, name.charAt(0).toLowerCase() + name.slice(1), name.toLowerCase(), name.toUpperCase()];
        names.forEach(function (alias) { define(proto, alias, methods[name]); });
    });
}

function defineAccessors(proto, accessors) {
    Object.keys(accessors).forEach(function (name) {
        var names = [name, name.charAt(0).toLowerCase() + name.slice(1), name.toLowerCase(), name.toUpperCase()];
        names.forEach(function (alias) {
            Object.defineProperty(proto, alias, { get: accessors[name].get, set: accessors[name].set,
                                                  configurable: true, enumerable: false });
        });
    });
}

// The array a COM method hands back (Dictionary.Keys/Items); scripts read it through VBArray or Enumerator.
function SafeArray(items) { this.items = items; }
define(SafeArray.prototype, 'toString', function () { return this.items.join(','); });

// Scripting.Dictionary over a Map. In text mode a string key is stored lower-cased and `original` keeps the
// spelling it was added with, which Keys() returns.
function Dictionary() {
    this.map = new Map();
    this.original = null;
}

// A COM object: `d.Item(key) = value` puts through its methods (see the language prelude).
define(Dictionary.prototype, '__jscriptComObject__', true);

function keyOf(dictionary, key) {
    return dictionary.original !== null && typeof key === 'string' ? key.toLowerCase() : key;
}

defineMethods(Dictionary.prototype, {
    Add: function (key, value) {
        var k = keyOf(this, key);
        if (this.map.has(k))
            fail(457, 'Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet');
        this.map.set(k, value);
        if (this.original !== null) this.original.set(k, key);
    },
    Exists: function (key) { return this.map.has(keyOf(this, key)); },
    // Item(key) reads (a missing key is added with an empty value, as the COM object does); Item(key, value) writes.
    Item: function (key, value) {
        var k = keyOf(this, key);
        if (arguments.length > 1 || !this.map.has(k)) {
            this.map.set(k, value);
            if (this.original !== null && !this.original.has(k)) this.original.set(k, key);
            return value;
        }
        return this.map.get(k);
    },
    // Renames a key in place: the entry keeps its position.
    Key: function (key, newKey) {
        var k = keyOf(this, key);
        if (!this.map.has(k)) fail(32811, 'Element nicht gefunden');
        var n = keyOf(this, newKey);
        if (n !== k && this.map.has(n))
            fail(457, 'Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet');
        var renamed = new Map();
        this.map.forEach(function (value, existing) { renamed.set(existing === k ? n : existing, value); });
        this.map = renamed;
        if (this.original !== null) {
            var spelled = new Map();
            this.original.forEach(function (value, existing) {
                if (existing === k) spelled.set(n, newKey); else spelled.set(existing, value);
            });
            this.original = spelled;
        }
    },
    Items: function () { return new SafeArray(Array.from(this.map.values())); },
    Keys: function () {
        return new SafeArray(Array.from(this.original !== null ? this.original.values() : this.map.keys()));
    },
    Remove: function (key) {
        var k = keyOf(this, key);
        if (!this.map.delete(k)) fail(32811, 'Element nicht gefunden');
        if (this.original !== null) this.original.delete(k);
    },
    RemoveAll: function () {
        this.map.clear();
        if (this.original !== null) this.original.clear();
    }
});

defineAccessors(Dictionary.prototype, {
    Count: { get: function () { return this.map.size; }, set: function () { fail(5, 'Ungültiger Prozeduraufruf oder ungültiges Argument'); } },
    // 0 compares keys exactly, 1 (text) and 2 (database) without regard to case; only an empty dictionary changes.
    CompareMode: {
        get: function () { return this.mode || 0; },
        set: function (mode) {
            mode = Number(mode);
            if (this.map.size > 0 || !(mode >= 0 && mode <= 2))
                fail(5, 'Ungültiger Prozeduraufruf oder ungültiges Argument');
            this.mode = mode;
            this.original = mode === 0 ? null : new Map();
        }
    }
});

function itemsOf(value) {
    if (value instanceof SafeArray) return value.items;
    if (Array.isArray(value)) return value;
    return null;
}

// VBArray: the read-only view JScript gives of an array a COM object returned.
function VBArray(value) {
    if (!(this instanceof VBArray)) return new VBArray(value);
    var items = itemsOf(value);
    if (items === null) fail(13, 'Typen unverträglich');
    this.items = items.slice();
}
function checkDimension(dimension) {
    if (dimension !== undefined && Number(dimension) !== 1)
        fail(9, 'Index außerhalb des gültigen Bereichs');
}
define(VBArray.prototype, 'toArray', function () { return this.items.slice(); });
define(VBArray.prototype, 'dimensions', function () { return 1; });
define(VBArray.prototype, 'lbound', function (dimension) { checkDimension(dimension); return 0; });
define(VBArray.prototype, 'ubound', function (dimension) { checkDimension(dimension); return this.items.length - 1; });
define(VBArray.prototype, 'getItem', function (index) {
    index = Number(index);
    if (!(index >= 0 && index < this.items.length) || index !== Math.floor(index))
        fail(9, 'Index außerhalb des gültigen Bereichs');
    return this.items[index];
});

// Enumerator over host collections (read live through Count/Item), arrays, VBArrays and Dictionary keys.
function Enumerator(collection) {
    if (!(this instanceof Enumerator)) return new Enumerator(collection);
    this.host = null;
    this.items = null;
    this.index = 0;
    if (collection === undefined || collection === null) {
        this.items = [];
    } else if (native.isHost(collection)) {
        if (!native.isCollection(collection)) fail(451, 'Das Objekt ist keine Auflistung');
        this.host = collection;
    } else if (collection instanceof Dictionary) {
        this.items = collection.Keys().items;
    } else if (collection instanceof VBArray) {
        this.items = collection.items;
    } else {
        this.items = itemsOf(collection);
        if (this.items === null) fail(451, 'Das Objekt ist keine Auflistung');
    }
}
function enumeratorCount(enumerator) {
    return enumerator.host !== null ? native.count(enumerator.host) : enumerator.items.length;
}
define(Enumerator.prototype, 'atEnd', function () { return this.index >= enumeratorCount(this); });
define(Enumerator.prototype, 'item', function () {
    if (this.index >= enumeratorCount(this)) return undefined;
    return this.host !== null ? native.item(this.host, this.index + 1) : this.items[this.index];
});
define(Enumerator.prototype, 'moveNext', function () {
    if (this.index < enumeratorCount(this)) this.index++;
});
define(Enumerator.prototype, 'moveFirst', function () { this.index = 0; });

function ActiveXObject(progId) {
    var name = String(progId);
    if (name.toLowerCase() === 'scripting.dictionary') return new Dictionary();
    return native.createObject(name);
}

define(global, 'ActiveXObject', ActiveXObject);
define(global, 'Enumerator', Enumerator);
define(global, 'VBArray', VBArray);
define(global, 'ScriptEngine', function () { return 'JScript'; });
define(global, 'ScriptEngineMajorVersion', function () { return 5; });
define(global, 'ScriptEngineMinorVersion', function () { return 8; });
define(global, 'ScriptEngineBuildVersion', function () { return 0; });

// Errors also answer to JScript's `number` (an HRESULT) and `description` (German), unless set on the error itself.
function ownOrDefault(name, fallback) {
    Object.defineProperty(Error.prototype, name, {
        get: function () { return fallback(this); },
        set: function (value) { Object.defineProperty(this, name, { value: value, writable: true, configurable: true }); },
        configurable: true
    });
}
ownOrDefault('number', function (error) { return native.errorNumber(String(error.name), String(error.message)); });
ownOrDefault('description', function (error) { return native.errorText(String(error.name), String(error.message)); });
}))JS";
}

} // namespace script::jscript
