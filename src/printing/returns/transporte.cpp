#include "printing/returns/transporte.h"

#include "platform/report/rdprint.h"
#include "printing/common/campos.h"

namespace tavro::printing::returns {

void ImprimeLiterais(TRDprint& rd, std::span<const Literal> literais)
{
    for (const Literal& l : literais)
        rd.Imp(l.linha, l.coluna, QString::fromLatin1(l.texto));
}

QString RotuloFolha(int folha, int folhas, bool continua)
{
    return QStringLiteral("Folha ") + Mascara("00", folha) + QStringLiteral(" / ") + Mascara("00", folhas) +
           (continua ? QStringLiteral(" - Continua...") : QString());
}

bool Transporte::traz(TRDprint& rd, int linha, int coluna)
{
    if (!m_espera || m_total <= 0)
        return false;
    rd.Imp(linha, coluna, QStringLiteral("DE TRANSPORTE .....  ") + Mascara("###,##0.00", m_total));
    m_trouxe = true;
    m_espera = false;
    return true;
}

int Transporte::leva(TRDprint& rd, int linha, int coluna)
{
    m_espera = true;
    rd.Imp(linha, coluna, QStringLiteral("A TRANSPORTAR....    ") + Mascara("##,###,##0.00", m_total));
    return ++m_folha;
}

}  // namespace tavro::printing::returns
