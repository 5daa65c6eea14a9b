#pragma once
// The rancher screen's tests: a company and a person on the detail screen, the rancher screen
// opened from the role panel or made as the detail screen makes it unseen, and the row's fields.

#include "../partes.h"
#include "../papeis/papeis_fixture.h"

#include "entities/anexo.h"
#include "entities/pecuarista/u_entidade2_pecuarista.h"
#include "platform/db/query.h"

#include <QStringList>
#include <QTemporaryDir>

namespace pecuaristatest {

using Tela = TF_Entidade2_Pecuarista;
using tavro::entities::Papel;
using tavro::ui::TForm;

class PecuaristaTest : public papeistest::PapeisTest {
protected:
    void SetUp() override
    {
        PapeisTest::SetUp();
        entidade(700, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FAZENDA BOA VISTA LTDA"));
        entidade(701, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("JOAO PECUARISTA"));
        database->Commit();
        ASSERT_TRUE(pasta.isValid());
        // The files the screen opens are recorded, never handed to the desktop.
        tavro::entities::DefineAbridorArquivo([this](const QString& caminho) {
            abertos << caminho;
            return true;
        });
    }
    void TearDown() override
    {
        tavro::entities::DefineAbridorArquivo({});
        if (tela) {
            tela->Free();
            tela = nullptr;
        }
        PapeisTest::TearDown();
    }
    bool abrePecuarista(const std::function<void(Tela&)>& acao)
    {
        return abrePapel<Tela>(Papel::Pecuarista, QStringLiteral("Entidade Pecuarista"), acao);
    }
    // The screen as the detail screen makes it: created, never shown.
    Tela& cria(int id)
    {
        abre(id);
        tela = TForm::Create<Tela>(nullptr);
        return *tela;
    }
    // The screen on the rancher as the role panel shows it (its lists open), not modal.
    Tela& mostra(int id = 700)
    {
        Tela& t = cria(id);
        t.show();
        return t;
    }
    static TField* campo(Tela& t, const char* nome)
    {
        return parte<TQuery>(t, "Q_Pecuarista")->FieldByName(QString::fromLatin1(nome));
    }
    static void define(Tela& t, const char* nome, const QVariant& v)
    {
        if (parte<TQuery>(t, "Q_Pecuarista")->State() == dsBrowse)
            parte<TQuery>(t, "Q_Pecuarista")->Edit();
        campo(t, nome)->SetValue(v);
    }
    // A stored rancher row for the entity (its id is the entity's) with its link.
    void pecuarista(int id, const QString& documento, const QString& extras = QString())
    {
        papel(id, Papel::Pecuarista);
        exec(QStringLiteral("UPDATE tavro_pec.pecuarista SET cpf_cnpj = '%1', destaca_funrural = 0, possui_cnpj = 0, "
                            "tipo_pessoa = 'J', previdencia_contribuicao = '1', nr_lote_inicial = 0, nr_lote_final = 0, "
                            "utiliza_cnpj_sefaz = 0, incidencia_funrural = 'R', aliquota_funrural = 0 WHERE id_pecuarista = %2")
                 .arg(documento)
                 .arg(id));
        if (!extras.isEmpty())
            exec(QStringLiteral("UPDATE tavro_pec.pecuarista SET %1 WHERE id_pecuarista = %2").arg(extras).arg(id));
    }

    Tela* tela = nullptr;
    QTemporaryDir pasta;  // the files the tests choose
    QStringList abertos;  // the files opened
};

}  // namespace pecuaristatest
