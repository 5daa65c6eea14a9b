// The role-screen base: the role row, the header block, the pages and the handlers' helpers.

#include "entities/kit/tela_papel.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "framework/detail_grid_base.h"
#include "platform/core/exceptions.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavro::entities {

// Stores the screen and the role and nothing else. The dataset, update object and source stay null
// until CriaPapel runs, so it has to come before the methods that go through m_query.
TPapelTela::TPapelTela(TDetailGridBase& tela, Papel papel) : m_tela(tela), m_papel(papel) {}

TPapelTela::~TPapelTela() = default;

void TPapelTela::CriaPapel(const TDefinicaoPapel& d)
{
    m_query = NovaQuery(&m_tela, d.query, d.sql);
    m_query->SetCachedUpdates(true);
    m_update = new TUpdateSQL(&m_tela);
    m_update->setObjectName(QString::fromLatin1(d.update));
    m_query->SetUpdateObject(m_update);
    m_fonte = new TDataSource(&m_tela);
    m_fonte->setObjectName(QString::fromLatin1(d.fonte));
    m_fonte->SetDataSet(m_query);
    // The save gets the query made above and the address of m_entidade, a member of this object,
    // which is one reason the class must not be copied or moved.
    m_grava = NovaGravacao(&m_tela, m_papel, m_query, d.tag, &m_entidade);
}

bool TPapelTela::EmEdicao() const
{
    return m_query->Editing();
}

// Insert and edit states are left as they are, so a handler can call this before each write
// without disturbing what is being typed.
void TPapelTela::PoeEmEdicao()
{
    if (m_query->State() == dsBrowse)
        m_query->Edit();
}

void TPapelTela::RetomaEdicao()
{
    // Set before the state test, so the flag holds even when the row is still in edit and the
    // method returns early.
    m_grava.aposFalha = true;
    // A row removed meanwhile that the clerk did not insert again leaves the dataset empty.
    if (m_query->State() != dsBrowse || m_query->IsEmpty())
        return;
    // edicaoRetomada is set only on this path, where the edit was opened here and not by the
    // clerk.
    m_query->Edit();
    m_grava.edicaoRetomada = true;
}

TField* TPapelTela::Campo(const char* nome) const
{
    return m_query->FieldByName(QString::fromLatin1(nome));
}

QWidget* TPapelTela::Controle(const QString& nome) const
{
    return m_tela.findChild<QWidget*>(nome);
}

bool TPapelTela::GravaDados()
{
    // The namespace is spelled out because the member of the same name hides the free function.
    return entities::GravaDados(m_grava);
}

void TPapelTela::RetomaRetido()
{
    if (F_Entidade2_Detalhe && m_query)
        ui::guard(&m_tela, [this] { F_Entidade2_Detalhe->RetomaPapelRetido(m_papel, *m_query); });
}

// The detail screen has to exist, since the value comes straight from its current entity row.
QVariant TPapelTela::EntidadeDetalhe(const char* coluna)
{
    return F_Entidade2_Detalhe->qryEntidade->FieldByName(QString::fromLatin1(coluna))->Value();
}

QHBoxLayout* TPapelTela::CriaCabecalho(QWidget* pai)
{
    auto* cabecalho = new QGroupBox(pai);
    cabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    auto* h = new QHBoxLayout(cabecalho);
    auto* codigo = new ui::TDBText(cabecalho);
    codigo->setObjectName(QStringLiteral("DBTextCodigo"));
    auto* nome = new ui::TDBText(cabecalho);
    nome->setObjectName(QStringLiteral("DBTextNome"));
    if (F_Entidade2_Detalhe) {
        codigo->SetDataSource(F_Entidade2_Detalhe->dsEntidade);
        codigo->SetDataField(QStringLiteral("CODIGO_ENTIDADE"));
        nome->SetDataSource(F_Entidade2_Detalhe->dsEntidade);
        nome->SetDataField(QStringLiteral("NOME"));
    }
    h->addWidget(new QLabel(QStringLiteral("Código"), cabecalho));
    h->addWidget(codigo);
    h->addWidget(new QLabel(QStringLiteral("Nome"), cabecalho));
    h->addWidget(nome, 1);
    return h;
}

// The object name given here is what Recusa later searches for when a check has to turn to the
// page.
void TPapelTela::CriaAbas(ui::TPageControl* pc, std::span<const TAba> abas, bool semLayout)
{
    for (const TAba& a : abas) {
        *a.aba = pc->AddPage(QString::fromUtf8(a.titulo));
        (*a.aba)->setObjectName(QString::fromLatin1(a.nome));
        // A QWidget takes one layout, so a page that is to get a different one needs semLayout.
        if (!semLayout)
            new QVBoxLayout(*a.aba);
    }
}

void TPapelTela::LigaCamposCodificados(std::vector<TCampoTela> campos)
{
    // The lambda reads m_query when it is called, so it follows the member and not a copy of the
    // pointer.
    m_campos = TCamposCodificados([this] { return static_cast<TDataSet*>(m_query); }, std::move(campos));
    m_campos.Liga(&m_tela);
}

void TPapelTela::AbrePapel(const char* parametro)
{
    m_query->Close();
    // Set between Close and Open so that the statement runs for the entity now on the detail
    // screen.
    m_query->ParamByName(QString::fromLatin1(parametro)).SetAsFloat(EntidadeDetalhe("ID_ENTIDADE").toDouble());
    m_query->Open();
}

}  // namespace tavro::entities
