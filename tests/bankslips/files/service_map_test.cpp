// The column maps of the slip-registration service.

#include "bankslips/service_map.h"

#include <gtest/gtest.h>

// Loads the global column maps, checks their sizes, then their rows by position and key, and ends
// by freeing them, so the globals do not stay filled for other tests in the same process.
TEST(MapasPlugBoleto, ListsRowsKindsAndKeys)
{
    CriarMapasPlugBoleto();
    CriarMapasPlugBoleto();  // a second load adds nothing
    // An assertion that stops the test, because the lines below dereference the maps.
    ASSERT_NE(CamposTitulo, nullptr);
    EXPECT_EQ(CamposTitulo->Count(), 58);
    EXPECT_EQ(CamposTipoImpressao->Count(), 1);
    EXPECT_EQ(CamposCedente->Count(), 11);
    EXPECT_EQ(CamposConta->Count(), 10);
    EXPECT_EQ(CamposConvenio->Count(), 15);

    int semChave = 0;
    for (int i = 0; i < CamposTitulo->Count(); ++i) {
        const TDeDadosParaJSON& m = CamposTitulo->Item(i);
        EXPECT_EQ(CamposTitulo->Key(i), m.NomeColunaDataSet);
        // The key repeats NomeColunaDataSet, so rows without a data set column share the empty
        // key. The list must therefore accept duplicates and keep them in order: 26 of the 58 rows
        // are such rows.
        if (CamposTitulo->Key(i).isEmpty())
            ++semChave;
        // Checked in both directions: row 22 must be money and no other row may be.
        EXPECT_EQ(m.TipoDoCampoJSON == TJSONTipoCampo::tpMoney, i == 22) << i;
    }
    EXPECT_EQ(semChave, 26);
    EXPECT_EQ(CamposTitulo->Item(25).NomeColunaAPI, QStringLiteral("TituloCodDesconto"));
    EXPECT_EQ(CamposTitulo->Item(22).NomeColunaDataSet, QStringLiteral("VALOR"));
    EXPECT_EQ(CamposTitulo->Item(38).NomeColunaAPI, QStringLiteral("TituloPrazoProtesto"));
    EXPECT_EQ(CamposTitulo->Item(57).NomeColunaAPI, QStringLiteral("TituloTipoCobranca"));
    EXPECT_EQ(CamposTipoImpressao->Item(0).TipoDoCampoJSON, TJSONTipoCampo::tpInteger);

    // Counted over the 36 rows of the three lists together (11 + 10 + 15).
    int inteiros = 0;
    for (TListaCampos* lista : {CamposCedente, CamposConta, CamposConvenio})
        for (int i = 0; i < lista->Count(); ++i) {
            EXPECT_TRUE(lista->Item(i).NomeColunaDataSet.isEmpty());
            EXPECT_TRUE(lista->Item(i).NomeColunaAPI.isEmpty());
            EXPECT_FALSE(lista->Key(i).isEmpty());
            if (lista->Item(i).TipoDoCampoJSON == TJSONTipoCampo::tpInteger)
                ++inteiros;
        }
    EXPECT_EQ(inteiros, 2);
    EXPECT_EQ(CamposConvenio->Key(9), QStringLiteral("ConvenioDensidaDeRemessa"));
    EXPECT_EQ(CamposConta->Item(8).TipoDoCampoJSON, TJSONTipoCampo::tpBoolean);

    LiberarMapasPlugBoleto();
    EXPECT_EQ(CamposTitulo, nullptr);
    EXPECT_EQ(CamposConvenio, nullptr);
    TListaCampos* nula = nullptr;
    LiberarLista(nula);  // nothing happens
}
