/* jsc-host PLUGIN LOG [--time-limit]: runs a JScript plugin over a log in a bare JavaScriptCore host.
 *
 * The lower bound for what the program's JScript engine can reach: the plugin file is evaluated as it is, its
 * Register call names the three procedures, and the line procedure is called once per line with the line's text,
 * straight through the C API with nothing around the call. The display methods print their texts to standard
 * output. The log and the plugin are read as Windows-1252; a line ends at CR LF, CR or LF.
 *
 * --time-limit arms the engine's execution time limit as the program does (checked every 50 ms, never stopping),
 * which shows what the watchdog costs on its own. */
#include <JavaScriptCore/JavaScript.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Exported by JavaScriptCore but missing from its public headers. */
typedef bool (*ShouldTerminate)(JSContextRef ctx, void* context);
void JSContextGroupSetExecutionTimeLimit(JSContextGroupRef group, double limit, ShouldTerminate callback,
                                         void* context);

/* Windows-1252 bytes 0x80..0x9F; the undefined ones stay as their code point, as in the program's reader. */
static const unsigned short kHighControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

static JSChar decode(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

static char* procedures[3]; /* init, line, summary */

/* The watchdog fires once per arming: arm it again and let the script go on, as the program does within its 10 s. */
static bool keepRunning(JSContextRef ctx, void* group) {
    (void)ctx;
    JSContextGroupSetExecutionTimeLimit(group, 0.05, keepRunning, group);
    return false;
}

static char* utf8Copy(JSContextRef ctx, JSValueRef value) {
    JSStringRef text = JSValueToStringCopy(ctx, value, NULL);
    const size_t size = JSStringGetMaximumUTF8CStringSize(text);
    char* out = malloc(size);
    JSStringGetUTF8CString(text, out, size);
    JSStringRelease(text);
    return out;
}

/* Register(ID, Name, InitFunc, LineFunc, SummaryFunc, NoChat) */
static JSValueRef registerPlugin(JSContextRef ctx, JSObjectRef function, JSObjectRef self, size_t count,
                                 const JSValueRef args[], JSValueRef* exception) {
    (void)function, (void)self, (void)exception;
    for (size_t i = 0; i < 3; ++i) {
        free(procedures[i]);
        procedures[i] = count > i + 2 ? utf8Copy(ctx, args[i + 2]) : NULL;
    }
    return JSValueMakeUndefined(ctx);
}

/* Every display method: its texts on one line each. */
static JSValueRef display(JSContextRef ctx, JSObjectRef function, JSObjectRef self, size_t count,
                          const JSValueRef args[], JSValueRef* exception) {
    (void)function, (void)self, (void)exception;
    for (size_t i = 0; i < count && i < 2; ++i) {
        char* text = utf8Copy(ctx, args[i]);
        fputs(text, stdout);
        fputc('\n', stdout);
        free(text);
    }
    return JSValueMakeUndefined(ctx);
}

static void defineFunction(JSContextRef ctx, const char* name, JSObjectCallAsFunctionCallback callback) {
    JSStringRef jsName = JSStringCreateWithUTF8CString(name);
    JSObjectSetProperty(ctx, JSContextGetGlobalObject(ctx), jsName,
                        JSObjectMakeFunctionWithCallback(ctx, jsName, callback), kJSPropertyAttributeNone, NULL);
    JSStringRelease(jsName);
}

static int reportException(JSContextRef ctx, JSValueRef exception, const char* where) {
    if (!exception) return 0;
    char* text = utf8Copy(ctx, exception);
    fprintf(stderr, "%s: %s\n", where, text);
    free(text);
    return 1;
}

static unsigned char* readFile(const char* path, size_t* size) {
    FILE* file = fopen(path, "rb");
    if (!file) return NULL;
    fseek(file, 0, SEEK_END);
    const long length = ftell(file);
    fseek(file, 0, SEEK_SET);
    unsigned char* data = malloc((size_t)length + 1);
    *size = fread(data, 1, (size_t)length, file);
    fclose(file);
    return data;
}

static JSObjectRef globalFunction(JSContextRef ctx, const char* name) {
    if (!name || !*name) return NULL;
    JSStringRef jsName = JSStringCreateWithUTF8CString(name);
    JSValueRef value = JSObjectGetProperty(ctx, JSContextGetGlobalObject(ctx), jsName, NULL);
    JSStringRelease(jsName);
    return JSValueIsObject(ctx, value) ? JSValueToObject(ctx, value, NULL) : NULL;
}

static int callProcedure(JSContextRef ctx, JSObjectRef function, size_t count, const JSValueRef* args) {
    JSValueRef exception = NULL;
    if (function) JSObjectCallAsFunction(ctx, function, NULL, count, args, &exception);
    return reportException(ctx, exception, "Laufzeitfehler");
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fputs("Aufruf: jsc-host PLUGIN LOG [--time-limit]\n", stderr);
        return 2;
    }
    size_t scriptSize = 0, logSize = 0;
    unsigned char* script = readFile(argv[1], &scriptSize);
    unsigned char* log = readFile(argv[2], &logSize);
    if (!script || !log) {
        fputs("Eine Datei kann nicht gelesen werden.\n", stderr);
        return 1;
    }

    JSContextGroupRef group = JSContextGroupCreate();
    JSGlobalContextRef ctx = JSGlobalContextCreateInGroup(group, NULL);
    if (argc > 3 && strcmp(argv[3], "--time-limit") == 0)
        JSContextGroupSetExecutionTimeLimit(group, 0.05, keepRunning, (void*)group);
    defineFunction(ctx, "Register", registerPlugin);
    defineFunction(ctx, "AddCaption", display);
    defineFunction(ctx, "AddTextValue", display);
    defineFunction(ctx, "AddTextBox", display);
    defineFunction(ctx, "AddBar", display);

    JSChar* source = malloc(scriptSize * sizeof(JSChar) + 1);
    for (size_t i = 0; i < scriptSize; ++i)
        source[i] = decode(script[i]);
    JSStringRef sourceText = JSStringCreateWithCharacters(source, scriptSize);
    JSValueRef exception = NULL;
    JSEvaluateScript(ctx, sourceText, NULL, NULL, 1, &exception);
    JSStringRelease(sourceText);
    if (reportException(ctx, exception, "Fehler beim Laden")) return 1;

    JSObjectRef lineProcedure = globalFunction(ctx, procedures[1]);
    if (callProcedure(ctx, globalFunction(ctx, procedures[0]), 0, NULL)) return 1;

    /* One buffer for the longest line; each line becomes a string of its own, as the host hands it over. */
    JSChar* line = malloc(logSize * sizeof(JSChar) + 1);
    size_t at = 0;
    while (at < logSize) {
        size_t length = 0;
        while (at < logSize && log[at] != '\r' && log[at] != '\n')
            line[length++] = decode(log[at++]);
        if (at < logSize) at += log[at] == '\r' && at + 1 < logSize && log[at + 1] == '\n' ? 2 : 1;
        JSStringRef text = JSStringCreateWithCharacters(line, length);
        const JSValueRef argument = JSValueMakeString(ctx, text);
        JSStringRelease(text);
        if (lineProcedure && callProcedure(ctx, lineProcedure, 1, &argument)) return 1;
    }
    if (callProcedure(ctx, globalFunction(ctx, procedures[2]), 0, NULL)) return 1;

    JSGlobalContextRelease(ctx);
    JSContextGroupRelease(group);
    free(line);
    free(source);
    free(script);
    free(log);
    return 0;
}
