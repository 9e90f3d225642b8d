// The preferences file as the program reads it at start; the values saved at quit read back the same.
#include "app/app.h"
#include "app/preferences.h"
#include "fuzz_support.h"
#include "toolkit/seams.h"

namespace {
App* app = nullptr;
QString told;

PreferenceValues valuesOf(App& a) {
    PreferenceValues values{};
    const auto fields = a.preferenceValues();
    for (std::size_t i = 0; i < fields.size(); ++i)
        values[i] = *fields[i];
    return values;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The preferences folder must be ours before anything asks for it.
    fuzz::startQt(argc, argv);
    qputenv("XDG_CONFIG_HOME", fuzz::tempFolder().toLocal8Bit());
    seams().tell = [](QWidget*, const QString& text) { told = text; };
    app = new App;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput(App::preferencesPath(), fuzz::bytesOf(data, size));
    // Values no file gives, so that a load which keeps the earlier ones shows.
    for (qint64* field : app->preferenceValues())
        *field = -1;
    told.clear();
    app->loadPrefs();
    const PreferenceValues read = valuesOf(*app);
    // A file the load refuses (too large, say) is told about and gives the defaults; the save and the read
    // back are judged on their own after it.
    if (!told.isEmpty() && read != defaultPreferences())
        fuzz::fail("a refused file did not give the default preferences");

    told.clear();
    app->savePrefs();
    if (!told.isEmpty()) fuzz::fail("the preferences could not be saved");
    for (qint64* field : app->preferenceValues())
        *field = -1;
    app->loadPrefs();
    if (!told.isEmpty()) fuzz::fail("the saved preferences could not be read");
    if (valuesOf(*app) != read) fuzz::fail("the saved preferences read back differently");
    if (parsePreferences(formatPreferences(read)) != read)
        fuzz::fail("formatted preferences parse differently");
    return 0;
}
