// The memory baseline of the open-and-save benchmark: pugixml on its own loads a file and saves it
// again, with the parse and format options Quillet uses.
#include <pugixml.hpp>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pugixml_roundtrip IN.xml OUT.xml\n");
        return 2;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_file(argv[1], pugi::parse_full | pugi::parse_ws_pcdata_single);
    if (!result) {
        std::fprintf(stderr, "%s: %s\n", argv[1], result.description());
        return 1;
    }
    if (!document.save_file(argv[2], "", pugi::format_raw, pugi::encoding_utf8)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
