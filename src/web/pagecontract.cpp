// SPDX-License-Identifier: MIT
// The page's side of the contract (pagecontract.h): each call the game makes
// on the page, bridged to the page script's object `Vexle`.
#include "web/pagecontract.h"

#include <emscripten.h>

// ---- the field, the panel's controls, the ticker, the cues, the windows

EM_JS(void, pageDrawStart, (), { Vexle.drawStart(); });

EM_JS(void, pageDrawBox,
      (int left, int top, int width, int height, int ground, const char* picture),
      { Vexle.drawBox(left, top, width, height, ground, picture ? UTF8ToString(picture) : ""); });

EM_JS(void, pageDrawEnd, (), { Vexle.drawEnd(); });

EM_JS(void, pageSetCaption, (const char* id, const char* text),
      { Vexle.setCaption(UTF8ToString(id), UTF8ToString(text)); });

EM_JS(void, pageSetGround, (const char* id, int colour),
      { Vexle.setGround(UTF8ToString(id), colour); });

EM_JS(void, pageSetEnabled, (const char* id, bool enabled),
      { Vexle.setEnabled(UTF8ToString(id), enabled); });

EM_JS(bool, pageChecked, (const char* id), { return Vexle.checked(UTF8ToString(id)); });

EM_JS(void, pageSetChecked, (const char* id, bool checked),
      { Vexle.setChecked(UTF8ToString(id), checked); });

EM_JS(void, pageSetTicker, (int milliseconds), { Vexle.setTicker(milliseconds); });

EM_JS(void, pagePlayCue, (const char* file), { Vexle.playCue(UTF8ToString(file)); });

// The two calls the game waits in: the page shows its dialog and the game
// goes on once the player has answered (Asyncify).
EM_ASYNC_JS(int, pageMessageBox, (const char* text, int yesNo, const char* title),
            { return await Vexle.messageBox(UTF8ToString(text), yesNo, UTF8ToString(title)); });

EM_ASYNC_JS(char*, pageInputBox,
            (const char* prompt, const char* title, const char* defaultText, int maxLength,
             const char* allowed),
            {
                const answer = await Vexle.inputBox(UTF8ToString(prompt), UTF8ToString(title),
                                                    UTF8ToString(defaultText), maxLength,
                                                    UTF8ToString(allowed));
                return stringToNewUTF8(answer);
            });

EM_JS(void, pageStarted, (bool stepped), { Vexle.started(stepped); });

EM_JS(void, pageShowQuitLine, (bool shown), { Vexle.showQuitLine(shown); });

EM_JS(void, pageShowTopTen, (const char* rows, const char* unreadable, const char* damaged),
      { Vexle.showTopTen(UTF8ToString(rows), UTF8ToString(unreadable), UTF8ToString(damaged)); });

// ---- the store of the table

// Each returns null when it worked, else the player's reason (to be freed).
// The bytes travel as a string of characters 0 to 255, one a byte.
EM_JS(char*, storeRead, (int limit, char* bytes, int* length), {
    try {
        const stored = Vexle.store.read().slice(0, limit);
        for (let i = 0; i < stored.length; ++i) {
            const code = stored.charCodeAt(i);
            HEAPU8[bytes + i] = code > 0xff ? 0x3f : code;
        }
        HEAP32[length >> 2] = stored.length;
        return 0;
    } catch (error) {
        HEAP32[length >> 2] = 0;
        return stringToNewUTF8(error.message);
    }
});

// The first character of the stored table above 0xFF, and where, or 0.
EM_JS(int, storeNonByte, (int limit, int* at), {
    try {
        const stored = Vexle.store.read().slice(0, limit);
        const found = [...stored].findIndex((c) => c.codePointAt(0) > 0xff);
        if (found < 0) return 0;
        const before = [...stored].slice(0, found).join("").length;
        HEAP32[at >> 2] = before;
        return stored.codePointAt(before);
    } catch (error) {
        return 0;
    }
});

EM_JS(char*, storeWrite, (const char* bytes, int length), {
    try {
        Vexle.store.write(String.fromCharCode(...HEAPU8.subarray(bytes, bytes + length)));
        return 0;
    } catch (error) {
        return stringToNewUTF8(error.message);
    }
});

EM_JS(char*, storeRemove, (), {
    try {
        Vexle.store.remove();
        return 0;
    } catch (error) {
        return stringToNewUTF8(error.message);
    }
});

// The table's Web Lock, held across read, rank and write as the desktop holds
// its folder lock, so games ending in two tabs at once never store over each
// other. The game waits (Asyncify) until the lock is granted or given up.
EM_ASYNC_JS(bool, storeLock, (), { return await Vexle.store.lock(); });

EM_JS(void, storeUnlock, (), { Vexle.store.unlock(); });
