/* A plugin DLL with the real module's imports from pluginsdk.dll and its entry record, for the
   systems that build no Quillmere.dll. */
struct EntryRecord {
    unsigned long long apiVersion;
    const char* sourcePath;
    const char* typeName;
    const char* title;
    const char* versionText;
    unsigned long long kindFlags;
    void* createFn;
    void* destroyFn;
};

__declspec(dllexport) const struct EntryRecord exports = {
    95, "plugin.c", "Fixture", "a fixture with the plugin's imports", "0.0.0.1", 1, 0, 0};
