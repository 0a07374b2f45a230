/*
 * Writes the closing and graphics-card notices to the console, unscrambling the lines that are
 * stored scrambled as they go out.
 */
#include "shell/notices.h"

#include "platform/console/console.h"
#include "shell/product_line.h"
#include "shell/scrambled_text.h"

namespace shell {

void WriteClosingNotice() {
    ConsoleWriteLn(ProductLine);
    ConsoleWriteLn();
    ConsoleWriteLn("If you would like to support the further development of this");
    ConsoleWriteLn("software and receive free software updates, please send your");
    WriteScrambledLine(ClosingNoticeLine5);
    ConsoleWriteLn();
    for (std::string_view stored : ClosingNoticeLines7To10) WriteScrambledLine(stored);
    ConsoleWriteLn();
}

void WriteUnsupportedNotice() {
    // The first line end closes whatever the console cursor stands on, such as the words
    // of a failed registration.
    ConsoleWriteLn();
    ConsoleWriteLn("The VANTOREL only supports");
    ConsoleWriteLn("the following graphics cards:");
    ConsoleWriteLn(" \xFE VGA");
    // The space after \xFE also ends the escape, which would otherwise take in the E of EGA as a
    // hex digit.
    ConsoleWriteLn(" \xFE EGA");
    ConsoleWriteLn(" \xFE HERCULES");
    ConsoleWriteLn();
}

void WriteScrambledLine(std::string_view stored) {
    // Places count from 1 for UnscrambledChar, so the first character, stored[0], goes with k = 1.
    for (size_t k = 1; k <= stored.size(); ++k) {
        const char shown = UnscrambledChar(k, stored[k - 1]);
        ConsoleWrite(std::string_view(&shown, 1));
    }
    ConsoleWriteLn();
}

} // namespace shell
