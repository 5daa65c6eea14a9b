#pragma once
// The supplier screen tests' fixture: the role fixture with the supplier's reference rows (banks,
// ledger accounts open to suppliers, histories, supplier types, purchase-order layouts), the
// screen opened from the role panel and the row's fields.

#include "../partes.h"
#include "../papeis/papeis_fixture.h"

#include "entities/fornecedor/u_entidade2_fornecedor.h"
#include "entities/registro_telas.h"
#include "platform/core/exceptions.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <functional>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace fornecedortest {

using papeistest::PapeisTest;
using tavro::entities::Papel;
using tavro::ui::Button;
using tavro::ui::TForm;
using Tela = TF_Entidade2_Fornecedor;

inline const QString kTitulo = QStringLiteral("Fornecedor");

class FornecedorTest : public PapeisTest {
protected:
    void SetUp() override
    {
        PapeisTest::SetUp();
        // The session's company is 1.
        exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));
        exec(
            QStringLiteral("INSERT INTO tavro_fin.banco VALUES (1, 'BANCO DO BRASIL'), (341, 'ITAU UNIBANCO'), (756, 'SICOOB')"));
        // A synthetic account 21 with its last-level 2101 (open to suppliers) and 2102 (inactive),
        // 2103 (last level, not a supplier account), 31 (expenses) with 3101 of company 2.
        exec(QStringLiteral(
            "INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_conta_pai, "
            "classificacao, tipo_classificacao, codigo_empresa) VALUES "
            "(500, '21', 'FORNECEDORES', 1, NULL, '2.1', 'P', 1), "
            "(501, '2101', 'FORNECEDORES NACIONAIS', 1, 500, '2.1.01', 'P', 1), "
            "(502, '2102', 'FORNECEDORES ANTIGOS', 0, 500, '2.1.02', 'P', 1), "
            "(503, '2103', 'ADIANTAMENTOS', 1, 500, '2.1.03', 'P', 1), "
            "(600, '31', 'DESPESAS', 1, NULL, '3.1', 'D', 2), "
            "(601, '3101', 'DESPESAS GERAIS', 1, 600, '3.1.01', 'D', 2)"));
        exec(QStringLiteral("INSERT INTO tavro_fis.conta_contabil_fornecedor VALUES (501), (502), (601)"));
        exec(
            QStringLiteral("INSERT INTO tavro_fis.historico (id_historico, codigo_historico, descricao) VALUES "
                           "(70, 7, 'COMPRA DE MATERIAL'), (80, 8, 'COMPRA DE GADO')"));
        exec(QStringLiteral("INSERT INTO tavro_mat.tipo_fornecedor VALUES (90, 9, 'INSUMOS'), (91, 10, 'SERVIÇOS')"));
        exec(QStringLiteral("INSERT INTO tavro_mat.layout_ordem_compra VALUES (1, 'PADRÃO'), (2, 'RESUMIDO')"));
        exec(
            QStringLiteral("INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, ramo_atividade) VALUES "
                           "(1, 'MATRIZ NORTE', 'OUTR'), (2, 'FILIAL SUL', 'OUTR') ON CONFLICT (codigo_empresa) DO NOTHING"));
        entidade(500, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FRIGORIFICO SERRANO LTDA"));
        entidade(501, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("JOAO PRODUTOR"));
        database->Commit();
    }
    bool abreFornecedor(const std::function<void(Tela&)>& acao) { return abrePapel<Tela>(Papel::Fornecedor, kTitulo, acao); }
    // The tab chosen as the clerk does (its change handler runs).
    static void mostraAba(Tela& t, tavro::ui::TTabSheet* aba)
    {
        parte<tavro::ui::TPageControl>(t, "PageControl1")
            ->setCurrentIndex(parte<tavro::ui::TPageControl>(t, "PageControl1")->indexOf(aba));
    }
    static TField* campo(Tela& t, const char* nome)
    {
        return parte<TQuery>(t, "qryFornecedor")->FieldByName(QString::fromLatin1(nome));
    }
    static QString texto(Tela& t, const char* nome) { return campo(t, nome)->AsString(); }
    static void define(Tela& t, const char* nome, const QVariant& v)
    {
        if (parte<TQuery>(t, "qryFornecedor")->State() == dsBrowse)
            parte<TQuery>(t, "qryFornecedor")->Edit();
        parte<TQuery>(t, "qryFornecedor")->FieldByName(QString::fromLatin1(nome))->SetValue(v);
    }
    // A stored supplier of the entity (code = entity id) with the columns given.
    void fornecedor(int id, const QString& colunas = {}, const QString& valores = {})
    {
        // Boleto unless the columns give the payment form.
        const bool forma = colunas.contains(QStringLiteral("forma_lancamento"));
        exec(QStringLiteral("INSERT INTO tavro_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social%1%2) "
                            "VALUES (%3, %3, 'ANTIGO'%4%5)")
                 .arg(forma ? QString() : QStringLiteral(", forma_lancamento"),
                      colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas, QString::number(id),
                      forma ? QString() : QStringLiteral(", 'B'"),
                      valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
        link(id, Papel::Fornecedor);
    }
    QString stored(const QString& sql) { return committed(sql).toString(); }
    // The failure text of a call that must raise ("<abort>" for the silent abort; empty when none).
    template <class F> static QString falha(F&& f)
    {
        try {
            f();
        } catch (const EAbort&) {
            return QStringLiteral("<abort>");
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
};

}  // namespace fornecedortest
