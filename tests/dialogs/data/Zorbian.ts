<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>QObject</name>
    <message>
        <source>K0432_Login</source>
        <translation>Zorb login</translation>
    </message>
</context>
<context>
    <name>CLoginDlg</name>
    <message>
        <source>K4786_ServerIP</source>
        <translation>Zorb server</translation>
    </message>
    <message>
        <source>K0432_Login</source>
        <translation>Zorb form login</translation>
    </message>
</context>
</TS>
