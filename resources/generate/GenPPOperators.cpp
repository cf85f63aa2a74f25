// Writes the built-in operator catalogue (PPOperators.xml) from the operator
// table, so that every row of the table reaches the catalogue without hand
// edits. Usage: mp_gen_ppoperators <output file>
#include "core/execution/toolkit/MP_operatortable.h"
#include "resources/generate/CatalogueXml.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    std::string xml = catalogue_xml::kHeader;
    xml += "<operators>\n";
    bool open = false;
    for (const MP_OperatorRow &r : MP_OperatorTableRows()) {
        if (r.kind == MP_OperatorRow::Operator) {
            if (open)
                xml += "  </operator>\n";
            open = true;
            xml += catalogue_xml::operatorOpen(r, r.version);
        } else {
            xml += catalogue_xml::control(r);
        }
    }
    if (open)
        xml += "  </operator>\n";
    xml += "</operators>\n";
    if (!catalogue_xml::writeWhole(argv[1], xml)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
