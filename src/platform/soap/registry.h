#pragma once
// The interface registry and the type registry of the SOAP run time: one copy of each in the process
// (libtavro_platform.so). Bindings register at library load; calls look up under the registries' lock.

#include "platform/soap/xs_types.h"

#include <QString>
#include <mutex>
#include <optional>

namespace tavro::soap {

enum TInvokeOption : int { ioDefault = 0, ioDocument = 0x1 };

enum class ParamDir { In, Out, InOut };

struct ParametroInfo {
    QString name;
    XsType type;
    ParamDir dir = ParamDir::In;
};

struct OperacaoInfo {
    QString name;
    std::vector<ParametroInfo> params;
    std::optional<XsType> result;
};

// What the binding's interface declares (its operations in slot order).
struct InterfaceInfo {
    QString name;
    QString guid;
    std::vector<OperacaoInfo> methods;
};

// A parameter (or the result) as registered.
struct ParametroChamada {
    ParametroInfo decl;
    QString externalName;  // wire name
    QString ns;            // namespace of its type, when registered
    QString itemName;
    int flags = 0;
};

// A method as a call needs it: the interface's settings and the method's registrations.
struct OperacaoChamada {
    QString interfaceName;
    QString ns;
    QString encoding;
    QString soapAction;  // the default action with the pattern applied
    bool document = false;
    QString name;  // declared name
    QString wireName;
    QString returnName;  // "Result" when none registered (rpc), name + "Result" for document
    int resultFlags = 0;
    std::vector<ParametroChamada> params;
    std::optional<ParametroChamada> result;
};

// Parses "[Key=\"value\", Key2=\"value2\"]" into pairs.
std::vector<std::pair<QString, QString>> ParseInfoText(const QString& text);

class TInvokableClassRegistry {
public:
    void RegisterInterface(const InterfaceInfo& decl, const QString& ns, const QString& encoding, const QString& doc = {},
                           const QString& externalName = {});
    void RegisterDefaultSOAPAction(const QString& iface, const QString& action);
    void RegisterInvokeOptions(const QString& iface, int options);
    void RegisterMethodInfo(const QString& iface, const QString& method, const QString& externalName, const QString& info,
                            int flags = 0);
    void RegisterParamInfo(const QString& iface, const QString& method, const QString& param, const QString& externalName,
                           const QString& info, int flags = 0);

    bool HasInterface(const QString& iface) const;
    QString GetNamespace(const QString& iface) const;
    QString GetEncoding(const QString& iface) const;
    int GetInvokeOptions(const QString& iface) const;
    // Raises ESoapError when the interface or method is not registered.
    OperacaoChamada Method(const QString& iface, const QString& method) const;

private:
    struct ParamReg {
        ParametroInfo decl;
        QString externalName, ns, itemName;
        int flags = 0;
    };
    struct MethodReg {
        OperacaoInfo decl;
        QString externalName, returnName;
        int flags = 0;
        std::vector<ParamReg> params;
        std::optional<ParamReg> result;
    };
    struct Iface {
        QString name, guid, ns, encoding, action;
        int options = 0;
        std::vector<MethodReg> methods;
    };
    Iface* find(const QString& iface);
    const Iface* find(const QString& iface) const;
    MethodReg& method(const QString& iface, const QString& method);

    mutable std::mutex m_mutex;
    std::vector<Iface> m_ifaces;
};

class TRemotableTypeRegistry {
public:
    // A complex type; a second registration under the same XML name and namespace (the element
    // entry) is an alias of the first.
    void RegisterXSClass(const ContratoInfo& type, const QString& ns, const QString& name, const QString& xmlName = {},
                         bool scalar = false);
    // An array, enumeration or stream type.
    void RegisterXSInfo(const XsInfo& info, const QString& ns, const QString& name, const QString& xmlName = {});
    // "[ArrayItemName=\"x\"]" for an array member of a type.
    void RegisterExternalPropName(const ContratoInfo& type, const QString& member, const QString& info);

    struct Entry {
        QString xmlName, ns;
        bool found = false;
    };
    // The XML name and namespace of a registered type (found false when unregistered).
    Entry Lookup(const XsInfo* info) const;
    // The type registered under an XML name and namespace, or null.
    const XsInfo* Find(const QString& xmlName, const QString& ns) const;
    // The item name registered for a member, or the member table's own.
    QString ItemName(const ContratoInfo& type, int member) const;
    // How many types and item names are registered.
    size_t Count() const;

private:
    struct Reg {
        const XsInfo* info;
        QString name, xmlName, ns;
    };
    mutable std::mutex m_mutex;
    std::vector<Reg> m_regs;
    std::vector<std::tuple<const ContratoInfo*, QString, QString>> m_itemNames;
};

TInvokableClassRegistry& InvRegistry();
TRemotableTypeRegistry& RemClassRegistry();

// A binding registers itself while the library loads, as a unit's initialization did: in its unit,
//   TAVRO_SOAP_BINDING(10) const TRegistroBinding cargas(RegisterICargas);
// The registrations run after the run time's registries exist (they live in the platform library)
// and before the library's own start-up block (objects without a priority), in ascending order of the
// number: the subsystems' order.
#define TAVRO_SOAP_BINDING(ordem) __attribute__((init_priority(1000 + (ordem))))
struct TRegistroBinding {
    explicit TRegistroBinding(void (*registra)()) { registra(); }
};

}  // namespace tavro::soap
