// Pictures of the registry screens with rows (checked to show something); with TAVRO_SCREENSHOT_DIR
// set they are written there (tools/screenshots.sh).

#include "entities/cadastros/u_cep.h"
#include "entities/cadastros/u_cep_cadastro.h"
#include "entities/cadastros/u_propriedade_rural_cultura.h"
#include "entities/cadastros/u_propriedade_rural_detalhe.h"
#include "entities/cadastros/u_sefaz.h"
#include "entities/cadastros/u_solicita_limite_credito.h"
#include "entities/cadastros/u_tipo_tabela.h"
#include "entities/cadastros/u_unidade_medida.h"
#include "fixture.h"
#include "support/galeria.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/db/clientdataset.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QComboBox>
#include <utility>
#include <QLineEdit>

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QTest>

using namespace cadtest;
using tavro::ui::TForm;

namespace {

// The picture's colour count; every caption of the picture keeps its gap to its field.
int shoot(QWidget& w, const QString& name)
{
    const int colours = tavro::test::colours(tavro::test::shoot(w, name));
    // This check is not fatal, so the colour count is still returned when a caption touches its
    // field.
    EXPECT_EQ(tavro::test::captionsTouchingTheirFields(w), "") << name.toStdString();
    return colours;
}

// Adds to the common fixture the company, the sales switch and the user's right, which the
// credit-limit screen wants before it opens its list.
class Gallery : public CadastroTest {
protected:
    void SetUp() override
    {
        CadastroTest::SetUp();
        // The company's row may already exist, so the insert turns into an update that forces just
        // the line of business.
        exec(
            "insert into tavro_fis.empresa (codigo_empresa, razao_social, ramo_atividade) values (1, 'AGRO', 'AGRI') "
            "on conflict (codigo_empresa) do update set ramo_atividade = 'AGRI'");
        exec(
            "insert into tavro_ven.parametros (codigo_empresa, ativar_controle_anali_credito) values (1, 1) "
            "on conflict (codigo_empresa) do update set ativar_controle_anali_credito = 1");
        // The right is stored under the login in capitals, so the row has to come from
        // session_user and not from a fixed name.
        exec("insert into tavro_ven.permissao_analise_credito values (1, upper(session_user), 1) on conflict do nothing");
    }
};

}  // namespace

TEST_F(Gallery, PostalCodeLookupWithRows)
{
    // The rows go straight into the form's client dataset, so the picture needs no answer from the
    // scripted responder.
    TF_CEP cep;
    cep.edtUf->setText("SC");
    cep.edtMunic->setText("BRUSQUE");
    const char* rows[][5] = {{"88350-000", "AV BEIRA RIO", "CENTRO", "BRUSQUE", "SC"},
                             {"88350-001", "RUA HERCILIO LUZ", "CENTRO", "BRUSQUE", "SC"},
                             {"88351-000", "RUA AZAMBUJA", "AZAMBUJA", "BRUSQUE", "SC"}};
    for (const auto& r : rows) {
        cep.CDS->Append();
        const char* f[] = {"Cep", "Endereco", "Bairro", "Municipio", "Uf"};
        // The two arrays pair up by position: i = 3 puts "BRUSQUE" into Municipio. A new column
        // needs its name and its value at the same index.
        for (int i = 0; i < 5; ++i)
            cep.CDS->FieldByName(f[i])->SetAsString(r[i]);
        cep.CDS->Post();
    }
    // More than 8 colours is the proof that the form was drawn with content; a blank picture would
    // stay below that.
    EXPECT_GT(shoot(cep, "cep_pesquisa"), 8);
}

TEST_F(Gallery, TaxpayerQueryWithItsResultPanel)
{
    std::unique_ptr<TF_SEFAZ> s(TForm::Create<TF_SEFAZ>(nullptr));
    s->edDocumento->setText("11.444.777/0001-61");
    s->cmbUF->setCurrentText("SC");
    s->L_nome->setText("SUPERMERCADOS NORTE S/A");
    s->R_endereco1->setText("RUA A, SALA 2 10 CENTRO BRUSQUE-SC");
    s->R_endereco2->setText("AV BEIRA RIO CENTRO BRUSQUE-SC");
    s->L_cep->setText("88350-000");
    s->LProgresso->setText(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
    s->show();
    // The form is shown and its events are handled first, so that nothing done on showing can hide
    // the panel again after the next line.
    QApplication::processEvents();
    s->Panel1->setVisible(true);  // as a query with an answer leaves it
    s->resize(560, 300);
    EXPECT_GT(shoot(*s, "sefaz"), 8);
}

TEST_F(Gallery, Registries)
{
    // These inserts name no columns, so their values must keep the order and number of the table's
    // columns.
    exec(
        "insert into tavro_ven.tipo_tabela values (1, 'TABELA VAREJO', 0, 0, null, 1, 0, 1, 0), "
        "(2, 'CUSTO INDUSTRIAL', 1, 0, null, 0, 1, 0, 0)");
    exec("insert into tavro_mat.unidade_medida values ('KG', 'QUILOGRAMA', 'D', '01'), ('UN', 'UNIDADE', 'I', '03')");
    // The city comes before the postal codes, whose codigo_cidade 1 points to it.
    exec("insert into tavro_fin.cidade (id_cidade, codigo, descricao, uf) values (1, 1, 'BRUSQUE', 'SC')");
    exec(
        "insert into tavro_fin.cep (cep, logradouro, codigo_cidade) values ('88350-000', 'AV BEIRA RIO', 1), "
        "('88351-000', 'RUA AZAMBUJA', 1)");
    exec(
        "insert into tavro_fin.cliente (codigo_cliente, razao_social, tipo_pessoa, cgc) values (501, 'MERCADO BOM PRECO LTDA', "
        "'J', '04252011000110')");
    // One pending and one approved request, both dated today: the test leaves the list's period as
    // the form sets it, and the count of 2 below holds only if that period takes in today.
    exec(
        "insert into tavro_fin.limite_solicitacao (id_limite_solicitacao, codigo_cliente, data, usuario, valor_solicitado, "
        "situacao, origem, motivo) values (1, 501, current_date, 'VENDAS', 50000, 'P', 'MA', 'AUMENTO DE VOLUME'), "
        "(2, 501, current_date, 'VENDAS', 120000, 'A', 'ES', 'NOVA FILIAL')");
    std::unique_ptr<TF_Tipo_Tabela> tipos(TForm::Create<TF_Tipo_Tabela>(nullptr));
    // FormShow is called by hand because the form is photographed without show(), and the rows are
    // wanted in the picture.
    tipos->FormShow(tipos.get());
    EXPECT_GT(shoot(*tipos, "tipo_tabela"), 8);
    // The detail works on the list's own data source and table. Being declared after the list, it
    // is also destroyed before it.
    std::unique_ptr<TF_Tipo_Tabela_Detalhe> tipo(TForm::Create<TF_Tipo_Tabela_Detalhe>(nullptr, tipos->DS_Tipo_Tabela));
    tipo->MainTable = tipos->MainTable;
    EXPECT_GT(shoot(*tipo, "tipo_tabela_detalhe"), 8);
    std::unique_ptr<TF_Unidade_Medida> unidades(TForm::Create<TF_Unidade_Medida>(nullptr));
    unidades->FormShow(unidades.get());
    EXPECT_GT(shoot(*unidades, "unidade_medida"), 8);
    // The unit's detail is pictured with its row in edit state; the Cancel after the picture drops
    // that state, so nothing is written.
    unidades->Query1->Edit();
    unidades->Detalhe->MainTable = unidades->Query1;
    EXPECT_GT(shoot(*unidades->Detalhe, "unidade_medida_detalhe"), 8);
    unidades->Query1->Cancel();
    std::unique_ptr<TF_CepCadastro> ceps(TForm::Create<TF_CepCadastro>(nullptr));
    ceps->FormShow(ceps.get());
    EXPECT_GT(shoot(*ceps, "cep_cadastro"), 8);
    ceps->Detalhe->MainTable = ceps->MainTable;
    EXPECT_GT(shoot(*ceps->Detalhe, "cep_cadastro_detalhe"), 8);
    std::unique_ptr<TF_Solicita_Alteracao_Limite_Credito> limite(TForm::Create<TF_Solicita_Alteracao_Limite_Credito>(nullptr));
    limite->FormShow(limite.get());
    // Checks that the permission set up in SetUp let the list open with both requests, before any
    // picture is taken of it.
    EXPECT_EQ(limite->MainTable->RecordCount(), 2);
    EXPECT_GT(shoot(*limite, "limite_credito"), 8);
    limite->Detalhe->MainTable = limite->MainTable;
    EXPECT_GT(shoot(*limite->Detalhe, "limite_credito_detalhe"), 8);
}

TEST_F(Gallery, RuralPropertyOnEachTab)
{
    // The child rows of this test all carry property id 1, the id of the property row that the
    // query below makes up. Each tab's table gets one, so the tabs have something to show.
    exec("insert into tavro_agr.cultura values (1, 10, 'SOJA')");
    exec(
        "insert into tavro_agr.propriedade_rural_cultura (id_propriedade_rural_cultura, id_propriedade_rural, id_cultura, "
        "safra_safrinha, area_plantio, unidade_plantio) values (1, 1, 1, 1, 150, 'HA')");
    exec(
        "insert into tavro_agr.talhao (id_talhao, id_propriedade_rural, nome, area, unidade_area) values (1, 1, 'TALHAO NORTE', 60, 'HA')");
    exec("insert into tavro_agr.socio values (1, 1, 'JOSE DA SILVA', '52998224725', 60)");
    exec(
        "insert into tavro_agr.propriedade_rural_arrendat values (1, 1, 24, date '2027-06-30', 'R-2231', 'ANTONIO PEREIRA', 48000)");
    exec("insert into tavro_agr.propriedade_rural_matricula values (1, 1, 'MAT-10455', 150, 200)");
    // The global search form is created before the property screen and deleted after it, so it
    // exists for the screen's whole life.
    F_PesquisaGlobal5 = TForm::Create<TF_PesquisaGlobal5>(nullptr);
    TQuery q;
    q.SetDatabaseName("Data_Base");
    // The property is a row of constants, read from no table. The quoted aliases keep capitals,
    // spaces and accents, which PostgreSQL would otherwise fold or refuse, and 1.0 matches the
    // child rows' id 1.
    q.SQL().SetText(
        "SELECT 1.0 ID_PROPRIEDADE_RURAL, 1 \"Propriedade Rural\", 'FAZENDA SANTA RITA'::text \"Nome\", "
        "'88350-000'::text \"CEP\", 'BRUSQUE'::text \"Cidade\", 'ESTRADA GERAL KM 4'::text \"Endereço\", "
        "'SC'::text \"UF\", 'SANTA CATARINA'::text \"Desc Estado\", 'A'::text \"Tipo Posse\", "
        "'P1'::text \"Código Posto Coleta\", 'POSTO CENTRAL'::text \"Nome Posto\", 'HA'::text \"Unidade Área\", "
        "'HECTARE'::text \"Desc Unidade Area\", 200.0 \"Área Total\", 1 \"Plantio Direto\"");
    // With cached updates the edit below stays in memory; a row of constants has no table to be
    // written to. It is set before Open.
    q.SetCachedUpdates(true);
    q.Open();
    TDataSource ds;
    ds.SetDataSet(&q);
    std::unique_ptr<TF_PropriedadeRuralDetalhe> tela(TForm::Create<TF_PropriedadeRuralDetalhe>(nullptr, &ds));
    tela->MainTable = &q;
    q.Edit();
    tela->show();
    tela->FormShow(tela.get());
    // One name for each tab, in tab order, since the loop runs to PageCount and indexes this array
    // by the tab: i = 5 gives "propriedade_rural_talhao". A new tab needs its name here at the
    // same place.
    const char* nomes[] = {"geral",   "dados_tecnicos", "arrendatario",  "matriculas",
                           "cultura", "talhao",         "profissionais", "socios"};
    for (int i = 0; i < tela->PageControl1->PageCount(); ++i) {
        tela->PageControl1->SetActivePageIndex(i);
        EXPECT_GT(shoot(*tela, QStringLiteral("propriedade_rural_") + nomes[i]), 8);
    }
    // The array copies the global pointers at this point, so it has to stand after the screen's
    // creation.
    const std::pair<QWidget*, const char*> dialogos[] = {
        {F_PropriedadeRuralCulturaDetalhe, "propriedade_rural_cultura_detalhe"},
        {F_PropriedadeRuralTalhaoDetalhe, "propriedade_rural_talhao_detalhe"},
        {F_PropriedadeRuralDetalheArrendatario, "propriedade_rural_arrendatario_detalhe"},
        {F_PropriedadeRuralDetalheMatricula, "propriedade_rural_matricula_detalhe"},
        {F_PropriedadeRuralSocioDetalhe, "propriedade_rural_socio_detalhe"}};
    for (const auto& [dialogo, nome] : dialogos) {
        // The assertion stops the test before a null dialog is dereferenced in the picture.
        ASSERT_NE(dialogo, nullptr) << nome;
        EXPECT_GT(shoot(*dialogo, QString::fromLatin1(nome)), 8);
        dialogo->hide();
    }
    // The edit is dropped while the screen still exists, then the screen goes, then the search
    // form. The query and its data source are declared earlier and so outlive the screen.
    q.Cancel();
    tela.reset();
    delete F_PesquisaGlobal5;
    // Cleared so that later tests in the same process don't find a pointer to the deleted form.
    F_PesquisaGlobal5 = nullptr;
}
