// The Korean resource module. Its tables are exported by numeric id.
extern "C" __attribute__((visibility("default"))) const char* tweavekor_module_language()
{
    return "kor";
}
