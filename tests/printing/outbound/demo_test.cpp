// The demo notes load and print on their firms' forms.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "platform/db/suite_installer.h"
#include "printing/outbound/layouts.h"

namespace outbound_test {
namespace {

class DemoNotes : public OutboundFixture {};

TEST_F(DemoNotes, PrintOnTheirForms)
{
    exec("DELETE FROM tavro_fin.cliente");
    exec("DELETE FROM tavro_ven.categoria_pedido");
    exec("DELETE FROM tavro_ven.transportadora");
    tavro::db::installDemo(conn);

    seleciona({1001, 1002});
    expectSetup();
    expectSetup();
    ImpressaoNotaSaidaBrusqal(&referencia);
    ASSERT_EQ(output.reports.size(), 2u);
    EXPECT_EQ(cells(output.reports[0].document, 0, 4, 128, 6), "004121");
    EXPECT_EQ(cells(output.reports[1].document, 0, 4, 128, 6), "004122");

    // the user stands on the taquemo note: every selected note goes to the taquemo form
    output.reports.clear();
    seleciona({1004, 1006});
    expectSetup();
    expectSetup();
    EXPECT_THROW(impressao_nota_saida_orvelo(&referencia), EAbort);
    ASSERT_EQ(output.reports.size(), 2u);
    EXPECT_EQ(output.reports[0].document.geometry.lines, 96);
    // the outbound notes (the demo's printed standalone notes are the certificates'; the notes from
    // 1101 on were printed before, for their duplicates and slips)
    EXPECT_EQ(scalar("SELECT string_agg(nota_saida::text, ',' ORDER BY sequencial_nota_saida) FROM tavro_mat.nota_saida "
                     "WHERE situacao = 'I' AND coalesce(origem, '') <> 'M' AND sequencial_nota_saida < 1101")
                  .toString(),
              "4121,4122,321,9051");
}

}  // namespace
}  // namespace outbound_test
