// Pictures of the sales-agent screen on the demo's agents: the seller's commission with its payment
// criteria, its preferences, the criteria dialog on one of its rows and its substitute's dialog,
// its sales conditions and regions with their dialogs, its customers and the add-customer dialog.

#include "../partes.h"
#include "representante_acesso.h"
#include "representante_fixture.h"
#include "support/galeria.h"

#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"
#include "platform/ui/numedit.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using representantetest::RepresentanteTest;
using representantetest::Tela;
using tavro::test::captionsTouchingTheirFields;
using tavro::test::colours;
using tavro::test::shoot;
using tavro::ui::TForm;

namespace {

// Adds the demo's rows to the agent fixture, so the pictures show seller 900102 as a demo database
// holds it. The tests below read fixed row counts, names and positions from that data; a change in
// the demo's agents file has to be matched here.
class EntityGalleryRepresentante : public RepresentanteTest {
protected:
    // The rows go in by dependency: city, then the postcode that names it, then the companies,
    // then the agents.
    void SetUp() override
    {
        // The base set-up comes first because the company rows deleted further down are ones it
        // has put in.
        RepresentanteTest::SetUp();
        // The demo's places (the demo's entities file brings them).
        exec(QStringLiteral(
            "INSERT INTO tavro_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (4202909, 4202909, 'BRUSQUE', 'SC')"));
        // The postcode row refers to the city by its code, 4202909, so the city above has to be
        // there already.
        exec(
            QStringLiteral("INSERT INTO tavro_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES "
                           "('88350-000', 'AVENIDA CONSUL CARLOS RENAUX', 4202909, 'CENTRO')"));
        // The demo's companies (in place of the fixture's), then its agents.
        exec(QStringLiteral("DELETE FROM tavro_fis.empresa WHERE codigo_empresa IN (1, 2)"));
        // Companies load before agents. Each file goes to the server as one ExecSQL, so an error
        // anywhere in it fails the load and the message names the file.
        for (const char* arquivo : {"10_empresas.sql", "85_representantes.sql"}) {
            QFile demo(QDir(QStringLiteral(TAVRO_DEMO_DIR)).filePath(QLatin1String(arquivo)));
            // A fatal failure in SetUp makes googletest skip the test's body, so no picture is
            // taken of a half-loaded database.
            ASSERT_TRUE(demo.open(QIODevice::ReadOnly)) << arquivo;
            TQuery carga;
            carga.SetDatabaseName(QStringLiteral("Data_Base"));
            carga.SQL().SetText(QString::fromUtf8(demo.readAll()));
            ASSERT_TRUE(roda([&] { carga.ExecSQL(); })) << "the demo rows load on the suite: " << arquivo;
        }
        // Ends the loading transaction, so a rollback in a test cannot take the demo rows with it.
        database->Commit();
    }
};

}  // namespace

// Walks the seller's pages in one opening of the screen. On each stop it checks the demo values,
// brings the page to the front, takes the picture and, where a button opens a dialog, photographs
// that too.
TEST_F(EntityGalleryRepresentante, TheDemoSellersCommissionPreferencesAndCriteria)
{
    abre(900102);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        // A fixed size keeps the layout, and with it the caption check, the same from run to run.
        t.resize(1180, 760);
        EXPECT_EQ(campo(t, "DESCRICAO_TIPO_COMISSAO")->AsString(), QStringLiteral("COMISSAO VARIAVEL POR MARGEM"));
        // The counts come before the pictures: "Modifica" further down needs a criteria row and a
        // substitute row to open.
        EXPECT_EQ(Acesso<Tela>::PagamentoComissao(t).Query->RecordCount(), 3);
        EXPECT_EQ(Acesso<Tela>::Suplente(t).Query->RecordCount(), 1);
        EXPECT_EQ(parte<QLabel>(t, "lblGerente")->text(), QStringLiteral("CARLOS MENDES"));
        parte<tavro::ui::TPageControl>(t, "PageControl2")
            ->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsPagamentoComissao"));
        // A page painted with nothing but its background has very few colours, so more than 8
        // tells that its contents were drawn. It is a floor, not a comparison with a stored
        // picture.
        EXPECT_GT(colours(shoot(t, QStringLiteral("representante"))), 8);
        EXPECT_EQ(captionsTouchingTheirFields(t), "");
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsPreferencias"));
        EXPECT_EQ(Acesso<Tela>::rgTipoAgenteItens(t)->checkedId(), 1) << "Varejo";
        EXPECT_GT(colours(shoot(t, QStringLiteral("representante_preferencias"))), 8);
        EXPECT_EQ(captionsTouchingTheirFields(t), "");
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsComissoes"));
        // The dialog holds the click that opens it until it closes, so what to do inside is
        // registered beforehand. The callback has to press "B_Sair", or the click on "Modifica"
        // would not come back.
        dialogs.expectForm(QStringLiteral("Critério Pagamento Comissão"), [this](TForm& f) {
            EXPECT_GT(colours(shoot(f, QStringLiteral("criterio_pagamento_comissao"))), 8);
            f.findChild<QToolButton*>(QStringLiteral("B_Sair"))->click();
        });
        Acesso<Tela>::PagamentoComissao(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsSuplente"));
        dialogs.expectForm(QStringLiteral("Detalhes Suplente"), [this](TForm& f) {
            EXPECT_GT(colours(shoot(f, QStringLiteral("representante_suplente"))), 8);
            f.findChild<QToolButton*>(QStringLiteral("B_Sair"))->click();
        });
        Acesso<Tela>::Suplente(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        sai(t);
    }));
}

// Checks the row counts of the seller's lists first, then photographs the conditions and regions
// pages, the dialog of a new region, and the three row dialogs in a loop.
TEST_F(EntityGalleryRepresentante, TheDemoSellersSalesConditionsAndTheirDialogs)
{
    abre(900102);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        t.resize(1180, 760);
        EXPECT_EQ(Acesso<Tela>::Categorias(t).Query->RecordCount(), 2);
        EXPECT_EQ(Acesso<Tela>::Linhas(t).Query->RecordCount(), 2);
        EXPECT_EQ(Acesso<Tela>::EspeciesPagamento(t).Query->RecordCount(), 1);
        EXPECT_FALSE(parte<QToolButton>(t, "b_adiciona_pedidos")->isEnabled()) << "the seller has its numbering row";
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsPreferencias"));
        // The conditions sit on a page control inside "tsPreferencias", so the outer page is
        // chosen first and the inner one after it.
        parte<tavro::ui::TPageControl>(t, "PageControlPreferencias")
            ->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsLinhas"));
        EXPECT_GT(colours(shoot(t, QStringLiteral("representante_condicoes"))), 8);
        parte<tavro::ui::TPageControl>(t, "PageControlPreferencias")
            ->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsRegioesVenda"));
        EXPECT_EQ(parte<TQuery>(t, "Q_Setor")->RecordCount(), 2);
        EXPECT_EQ(Acesso<Tela>::Regioes(t).Query->RecordCount(), 2);
        EXPECT_GT(colours(shoot(t, QStringLiteral("representante_regioes"))), 8);
        // "Adiciona" opens a new row, and leaving it asks whether to save. The answer is
        // registered inside the callback, just before "B_Sair" raises the question; No leaves the
        // demo's regions as they were.
        dialogs.expectForm(QStringLiteral("Detalhes Entidade Região Venda"), [this](TForm& f) {
            EXPECT_GT(colours(shoot(f, QStringLiteral("representante_regiao"))), 8);
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), tavro::ui::Button::No);
            f.findChild<QToolButton*>(QStringLiteral("B_Sair"))->click();
        });
        Acesso<Tela>::Regioes(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        // Each row dialog on the list's first row, left without a change.
        struct Dialogo {
            const char* titulo;
            const char* foto;
            // The page holding the list; it also tells the category dialog from the other two when
            // the question on leaving is expected.
            tavro::ui::TTabSheet* aba;
            QToolButton* modifica;
            // The list's query, whose state is read while the dialog is open: dsEdit there means
            // the dialog has the row in edit.
            TQuery* lista;
        };
        for (const Dialogo& d :
             {Dialogo{"Categorias do Representante", "representante_categoria",
                      parte<tavro::ui::TTabSheet>(t, "tsCategoriaPedido"), Acesso<Tela>::Categorias(t).Modifica,
                      Acesso<Tela>::Categorias(t).Query},
              Dialogo{"Detalhes Linha Entidade Representante", "representante_linha", parte<tavro::ui::TTabSheet>(t, "tsLinhas"),
                      Acesso<Tela>::Linhas(t).Modifica, Acesso<Tela>::Linhas(t).Query},
              Dialogo{"Detalhe Cobrança Entidade Representante", "representante_especie_cobranca",
                      parte<tavro::ui::TTabSheet>(t, "tsEspeciePagamento"), Acesso<Tela>::EspeciesPagamento(t).Modifica,
                      Acesso<Tela>::EspeciesPagamento(t).Query}}) {
            // The list's page is brought to the front before its button is clicked, as a user
            // would find it.
            parte<tavro::ui::TPageControl>(t, "PageControlPreferencias")->setCurrentWidget(d.aba);
            // Capturing d and t by reference is sound because the callback runs within the click
            // below, in the same turn of the loop.
            dialogs.expectForm(QString::fromUtf8(d.titulo), [this, &d, &t](TForm& f) {
                EXPECT_GT(colours(shoot(f, QString::fromLatin1(d.foto))), 8);
                EXPECT_EQ(captionsTouchingTheirFields(f), "") << d.foto;
                // The dialogs that save their row ask on leaving a row in edit; the base one only after a change.
                if (d.lista != nullptr && d.aba != nullptr && d.lista->State() == dsEdit &&
                    d.aba != parte<tavro::ui::TTabSheet>(t, "tsCategoriaPedido"))
                    dialogs.expect(QStringLiteral("Deseja gravar os dados?"), tavro::ui::Button::No);
                f.findChild<QToolButton*>(QStringLiteral("B_Sair"))->click();
            });
            d.modifica->click();
            EXPECT_TRUE(dialogs.verify()) << d.titulo;
        }
        sai(t);
    }));
}

// The customers page and the dialog that adds to it, filled in far enough to show a region's name
// and then left without "B_OK".
TEST_F(EntityGalleryRepresentante, TheDemoSellersCustomersAndTheAddCustomerDialog)
{
    // The right has to be given before "Adiciona" is clicked: without it the screen answers with a
    // refusal box and the dialog does not open.
    flagsUsuario(QStringLiteral("permite_incluir_agente = 1"));
    abre(900102);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        t.resize(1180, 760);
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsClientes"));
        // Fatal, because the checks after it read row 2, the third and last.
        ASSERT_EQ(Acesso<Tela>::DBGrid3(t)->RowCount(), 3) << "the active ones: the excluded assignment is on \"Excluído\"";
        EXPECT_EQ(Acesso<Tela>::DBGrid3(t)->RowValue(2, QStringLiteral("CODIGO_CLIENTE")).toInt(), 900112);
        EXPECT_EQ(Acesso<Tela>::DBGrid3(t)->RowValue(2, QStringLiteral("ATUALIZADO")).toInt(), 1) << "drawn red";
        parte<QToolButton>(t, "b_SelecionarTodos")->click();
        // Puts the cursor back on the first row, so the picture does not depend on where the
        // selection walk left it.
        parte<TQuery>(t, "Q_Cliente_Representante")->First();
        EXPECT_GT(colours(shoot(t, QStringLiteral("representante_clientes"))), 8);
        dialogs.expectForm(QStringLiteral("Adiciona Cliente"), [this](TForm& f) {
            f.findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->click();
            auto* regiao = f.findChild<tavro::ui::TNumEdit*>(QStringLiteral("NumEdit1"));
            regiao->SetValue(900103);
            // Setting the value from code moves no focus, so the exit handler is called by hand;
            // it is what looks the region up and writes its name in the label checked next.
            ASSERT_TRUE(roda([regiao] { regiao->OnExit(regiao); }));
            EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("BRUSQUE"));
            EXPECT_GT(colours(shoot(f, QStringLiteral("representante_adiciona_cliente"))), 8);
            f.findChild<QToolButton*>(QStringLiteral("B_Sair"))->click();
        });
        Acesso<Tela>::Clientes(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        sai(t);
    }));
}
