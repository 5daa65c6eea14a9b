// Pictures of the entity list and the entity detail screen on a small fixture; with
// TAVRO_SCREENSHOT_DIR set they are written there (tools/screenshots.sh).

#include "../partes.h"
#include "../fixture.h"
#include "support/galeria.h"

#include "entities/entidade/u_entidade2.h"
#include "entities/cliente/u_entidade2_cliente.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "platform/ui/forms.h"

#include <QRadioButton>

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>

using enttest::EntidadesTest;
using tavro::entities::Papel;
using tavro::test::colours;
using tavro::test::shoot;

namespace {

// Three committed entities on which the tests' numbers rest: 1 is a customer and supplier, 2 an
// employee, 3 has no role. A screen is created without an owner, so each test that makes one also
// frees it.
class EntityGallery : public EntidadesTest {
protected:
    void SetUp() override
    {
        EntidadesTest::SetUp();
        setupUsuario();
        flagsUsuario(QStringLiteral("permite_efetivar_pre_cad_entid = 1"));
        entidade(1, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FRIGORÍFICO SERRANO LTDA"));
        papel(1, Papel::Cliente);
        papel(1, Papel::Fornecedor);
        entidade(2, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("ANA PAULA DE SOUZA"));
        papel(2, Papel::Funcionario);
        entidade(3, QStringLiteral("E"), QStringLiteral("3"), QStringLiteral("MEAT TRADERS INC"));
        // Committed, so that a rollback while a screen is open cannot take these rows away.
        database->Commit();
    }
};

}  // namespace

TEST_F(EntityGallery, TheListShowsItsBoxesSearchAndRows)
{
    auto* lista = tavro::ui::TForm::Create<TF_Entidade2>(nullptr);
    const QImage image = shoot(*lista, QStringLiteral("entidade"));
    // A low bound that tells a drawn screen from a blank one; no stored picture is compared, so a
    // change of layout does not fail here.
    EXPECT_GT(colours(image), 8);
    // One row for each entity of SetUp, with or without a role: an entity added there changes this
    // 3.
    EXPECT_EQ(lista->qryEntidades->RecordCount(), 3);
    lista->Free();
}

TEST_F(EntityGallery, TheDetailShowsItsPagesAndRolePanel)
{
    auto* tela = tavro::ui::TForm::Create<TF_Entidade2_Detalhe>(nullptr);
    F_Entidade2_Detalhe = tela;
    tela->PreparaDetalhe(1, false);
    // "A" is the letter for an entity that is already stored; one being registered has "N".
    tela->situacao = QStringLiteral("A");
    const QImage image = shoot(*tela, QStringLiteral("entidade_detalhe"));
    EXPECT_GT(colours(image), 8);
    EXPECT_TRUE(tela->TipoMarcado(Papel::Cliente));
    tela->Free();
}

TEST_F(EntityGallery, TheCustomerRoleShowsItsPersonalDataAndAddresses)
{
    // The factory passes the owner on and gives the concrete class, which the dynamic_cast in the
    // callback below needs: on another class it would throw.
    tavro::entities::RegistraTela(QStringLiteral("TF_Entidade2_Cliente"), [](QWidget* owner) -> tavro::ui::TForm* {
        return tavro::ui::TForm::Create<TF_Entidade2_Cliente>(owner);
    });
    // Goes in first, because the customer row updated next refers to situation 10.
    exec(QStringLiteral("INSERT INTO tavro_fin.situacao_cliente VALUES (10, 1, 'NORMAL')"));
    // An UPDATE is enough, as the Cliente role given in SetUp already made the row. The billing
    // address (Curitiba) differs from the main one (Blumenau), so the pictures show which of them
    // a page displays.
    exec(
        QStringLiteral("UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, cgc = '11222333000181', "
                       "cep_cobranca = '80010-000', endereco_cobranca = 'PRAÇA TIRADENTES', numero_cobranca = '5', "
                       "bairro_cobranca = 'CENTRO', cidade_cobranca = 'CURITIBA', uf_cobranca = 'PR', contato = 'JOÃO', "
                       "endereco = 'RUA XV DE NOVEMBRO', numero = '100', bairro = 'CENTRO', cidade = 'BLUMENAU', uf = 'SC', "
                       "cep = '89010-025' WHERE id_entidade = 1"));
    database->Commit();
    auto* tela = tavro::ui::TForm::Create<TF_Entidade2_Detalhe>(nullptr);
    F_Entidade2_Detalhe = tela;
    tela->PreparaDetalhe(1, false);
    tela->situacao = QStringLiteral("A");
    tela->show();
    // The buttons are indexed by the role's integer value, so their order must follow the Papel
    // enumeration. The checked one decides which role screen the click below opens.
    tela->rbTipos[int(Papel::Cliente)]->setChecked(true);
    // Counts the runs of the callback: its checks would prove nothing if the customer screen never
    // opened.
    int vistas = 0;
    dialogs.expectForm(QStringLiteral("Entidade Cliente"), [&vistas](tavro::ui::TForm& f) {
        auto& c = dynamic_cast<TF_Entidade2_Cliente&>(f);
        EXPECT_GT(colours(shoot(c, QStringLiteral("entidade_cliente"))), 8);
        // Without the change of page the second picture would repeat the first.
        parte<tavro::ui::TPageControl>(c, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(c, "tsEnderecoCobranca"));
        EXPECT_GT(colours(shoot(c, QStringLiteral("entidade_cliente_enderecos"))), 8);
        ++vistas;
        // The customer row opens in edit; cancelling it first keeps the close from asking to save,
        // a question this test has no answer ready for.
        parte<TQuery>(c, "qryCliente")->Cancel();
        c.B_SairClick(nullptr);
    });
    EXPECT_TRUE(roda([&] { tela->bbEditTipoEntidadeClick(nullptr); }));
    EXPECT_EQ(vistas, 1);
    tela->Free();
    // Cleared so that the global does not go on pointing at the freed screen.
    F_Entidade2_Detalhe = nullptr;
}

TEST_F(EntityGallery, TheSameAddressDialogListsTheOtherCustomers)
{
    // Only customer 1 gets this address. The parameters below repeat it letter for letter and add
    // id 2, the entity on the screen, so the query finds exactly one other customer.
    exec(
        QStringLiteral("UPDATE tavro_fin.cliente SET cep = '89010-025', endereco = 'RUA XV DE NOVEMBRO', numero = '100', "
                       "bairro = 'CENTRO' WHERE id_entidade = 1"));
    database->Commit();
    auto* detalhe = tavro::ui::TForm::Create<TF_Entidade2_Detalhe>(nullptr);
    F_Entidade2_Detalhe = detalhe;
    detalhe->PreparaDetalhe(2, false);
    TQuery* outros = detalhe->qryLocalizaEnderecoClientes;
    outros->ParamByName(QStringLiteral("CEP")).SetAsString(QStringLiteral("89010-025"));
    outros->ParamByName(QStringLiteral("ENDERECO")).SetAsString(QStringLiteral("RUA XV DE NOVEMBRO"));
    outros->ParamByName(QStringLiteral("NUMERO")).SetAsString(QStringLiteral("100"));
    outros->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(2);
    outros->Open();
    EXPECT_EQ(outros->RecordCount(), 1);
    // Made through the registry by its class name, so the test also fails if that class is not
    // registered.
    tavro::ui::TForm* tela = tavro::entities::CriaTela(QStringLiteral("TF_Entidade2_Cliente_EnderecoR"), nullptr);
    EXPECT_GT(colours(shoot(*tela, QStringLiteral("entidade_cliente_mesmo_endereco"))), 8);
    tela->Free();
    detalhe->qryEntidade->Close();
    detalhe->Free();
    F_Entidade2_Detalhe = nullptr;
}

namespace {

// The classes of the screen registry, as the library registers them at load: written as
// classes.txt beside the pictures, so that the demo's index shows a class without a picture.
TEST(EntityGalleryRegistry, TheRegisteredScreenClasses)
{
    const QStringList classes = tavro::entities::TelasRegistradas();
    for (const char* c : {"TF_Entidade2_Cliente", "TF_Entidade2_Cliente_Dependente", "TF_CepCadastro", "TF_SEFAZ"})
        EXPECT_TRUE(classes.contains(QString::fromLatin1(c))) << c;
    // The order matters beyond this check: classes.txt is written in it, so the same set of
    // classes gives the same file.
    EXPECT_TRUE(std::is_sorted(classes.begin(), classes.end()));
    const QString dir = qEnvironmentVariable("TAVRO_SCREENSHOT_DIR");
    // Without the directory only the writing is skipped; the checks above have already run.
    if (dir.isEmpty())
        return;
    // Opening a file for writing does not create its directory, so it is made first; one that
    // already exists is no error.
    QDir().mkpath(dir);
    QFile f(QDir(dir).filePath(QStringLiteral("classes.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    // The join puts line breaks only between names, so one more ends the last line: three classes
    // give three full lines.
    f.write((classes.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

}  // namespace
