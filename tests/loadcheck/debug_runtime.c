/* A framework built against Visual Studio's debug runtime imports from ucrtbased.dll. */
__declspec(dllimport) int _CrtDbgReport(int type, const char* file, int line, const char* module,
                                        const char* format, ...);

void stub(void) {
    _CrtDbgReport(0, 0, 0, 0, 0);
}
